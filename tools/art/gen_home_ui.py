#!/usr/bin/env python3
"""The home scene's screens: the home screen (wordmark, hint, play, sound, the deal and online-reward
buttons), the map choice's frame (its cards come from tools/maps/build_map_choice.py, run here too), and the
home shop canvas (the gold counter, the deal offer, the online reward).

One layout serves every screen shape. Each canvas keeps its controls inside the safe area (SafeAreaSetter);
sizes and places that differ between a phone held upright and a landscape screen are UIAligner expressions
over the safe area's size (pw, ph), so they are laid out again when the window is resized or the phone
turned. Upright: the gold counter and the sound button share the top row, the wordmark and hint sit under
them, the map cards fill two columns down to the deal and reward buttons, play is at the bottom. Landscape:
the wordmark tops a row of map cards, with reward, play and deal along the bottom.

Run: python3 tools/art/gen_home_ui.py
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "maps"))
import svgkit as K  # noqa: E402
import gen_placement_ui as G  # noqa: E402
from gen_shop_ui import coin_counter  # noqa: E402

node, rect, image, text, fill = G.node, G.rect, G.image, G.text, G.fill
SCALER = {"type": "CanvasScaler", "uiScaleMode": 1, "referenceResolution": [1280, 720], "matchWidthOrHeight": 0.5}
UPRIGHT = "pw < ph"

# Canvas units. The top row (gold, sound) and the bottom row (reward, play, deal) are the same at every
# shape; upright, the wordmark moves under the top row and the shop buttons over the play button.
EDGE = 20
TOP_ROW = 96
LOGO_Y = (-10, -(EDGE + TOP_ROW + 10))          # landscape, upright
HINT_Y = (-110, LOGO_Y[1] - 100)
PLAY_H = 95
SHOP_BUTTON = (120, 95)
SHOP_Y = (EDGE + 2, EDGE + 2 + PLAY_H + 16)
CHOICE_TOP = -HINT_Y[1] + 34 + 12               # upright: under the hint
CHOICE_BOTTOM = SHOP_Y[1] + SHOP_BUTTON[1] + 14  # upright: over the shop buttons
CHOICE_SIDE = (120, EDGE)
CHOICE_H = 330                                   # landscape: one row of cards


def either(landscape, upright):
    return f"{UPRIGHT} ? {upright} : {landscape}"


def aligner(**expressions):
    return dict({"type": "UIAligner"}, **expressions)


def safe_area(children):
    return node("SafeArea", [fill(), {"type": "SafeAreaSetter"}], children)


def button(name, sprite, pos_rect, children):
    return node(name, [pos_rect, image(sprite, raycast=True), {"type": "Button", "pressedColor": "#C9C3B6"}], children)


def icon(sprite, pos, size):
    return node("icon", [rect((0.5, 0.5), (0.5, 0.5), (0.5, 0.5), pos, (size, size)), image(sprite)])


def home_screen():
    logo = node("Logo", [rect((0.5, 1), (0.5, 1), (0.5, 1), (0, LOGO_Y[0]), (400, 96)),
                         image("UI/Art/Logo/wordmark", preserveAspect=True),
                         aligner(posY=either(*LOGO_Y), width="min(400, pw - 2 * 136)")])
    hint = node("txt_hint", [rect((0.5, 1), (0.5, 1), (0.5, 1), (0, HINT_Y[0]), (700, 34)),
                             dict(text("Tap a map to pick it, tap it twice to drop in", 24, K.INK, fit=14), horizontalOverflow=0),
                             aligner(posY=either(*HINT_Y), width="min(700, pw - 40)")])
    play = button("bt_play", "UI/Art/Buttons/button_teal", rect((0.5, 0), (0.5, 0), (0.5, 0), (0, EDGE + 2), (270, PLAY_H)), [
        node("icon", [rect((0, 0.5), (0, 0.5), (0.5, 0.5), (51.5, 3.8), (58.9, 58.9)), image("UI/Art/Icons/icon_play")]),
        node("label", [rect((0, 0), (1, 1), (0.5, 0.5), (0, 0), (0, 0), offsetMin=[84.95, 7.6], offsetMax=[-14, 0]),
                       text("PLAY", 40, K.PAPER)])])
    sound = button("bt_sound", "UI/Art/Buttons/square_teal", rect((1, 1), (1, 1), (1, 1), (-EDGE, -EDGE), (TOP_ROW, TOP_ROW)), [
        node("on", [rect((0.5, 0.5), (0.5, 0.5), (0.5, 0.5), (0, 3), (60, 60)), image("UI/Art/Icons/icon_sound_on")]),
        node("off", [rect((0.5, 0.5), (0.5, 0.5), (0.5, 0.5), (0, 3), (60, 60)), image("UI/Art/Icons/icon_sound_off")],
             active=False)])
    # The deal button slides in from the right edge each time the home screen shows (UIHome moves its X).
    deal = button("bt_deal", "UI/Art/Buttons/square_gold", rect((1, 0), (1, 0), (0.5, 0), (154, SHOP_Y[0]), SHOP_BUTTON), [
        icon("UI/Art/Icons/icon_star", (0, 14), 52),
        node("txt_percent_discount", [rect((0, 0), (1, 0), (0.5, 0), (0, 6), (-12, 30)), text("DEAL", 22, K.INK, fit=12)])])
    deal["components"].append(aligner(posY=either(*SHOP_Y)))
    reward = button("bt_online_reward", "UI/Art/Buttons/square_teal", rect((0, 0), (0, 0), (0.5, 0), (154, SHOP_Y[0]), SHOP_BUTTON), [
        icon("UI/Art/Icons/icon_video", (0, 14), 52),
        node("label", [rect((0, 0), (1, 0), (0.5, 0), (0, 6), (-12, 30)), text("FREE", 22, K.PAPER, fit=12)])])
    reward["components"].append(aligner(posY=either(*SHOP_Y)))
    G.write_json("UI/HomeScreen.json", {
        "name": "HomeScreen",
        "components": [{"type": "Canvas", "sortingOrder": 5}, SCALER, {"type": "UIHome", "deactivateOnStart": False}],
        "children": [safe_area([logo, hint, play, sound, deal, reward])]})


def map_choice_frame():
    # The cards' grid sits in "MapArea", a centred rectangle as large as the safe area, so the map choice's
    # parent has a size-delta width however the notch falls.
    side = either(*CHOICE_SIDE)
    top = either(f"(ph - {CHOICE_H}) / 2 + 4", CHOICE_TOP)
    bottom = either(f"(ph - {CHOICE_H}) / 2 - 4", CHOICE_BOTTOM)
    choice = node("ChoiceMapTag", [
        fill((CHOICE_SIDE[0], 195, CHOICE_SIDE[0], 195)),
        {"type": "ChoiceMapTag", "deactivateOnStart": False, "mapNameTextOriginalColor": "#F4EEDC",
         "mapNameTextSelectColor": "#F6C90E"},
        aligner(left=side, right=side, top=top, bottom=bottom)],
        [node("MapParent", [rect((0, 0), (0, 1), (0, 0.5), (0, 0), (200, 0))])])
    area = node("MapArea", [rect((0.5, 0.5), (0.5, 0.5), (0.5, 0.5), (0, 0), (1280, 720)), aligner(width="pw", height="ph")],
                [choice])
    G.write_json("UI/MapChoice.json", {
        "name": "MapChoice",
        "components": [{"type": "Canvas", "sortingOrder": 0}, SCALER],
        "children": [node("TouchShield", [fill(), image(colour="#FFFFFF00", raycast=True)]), safe_area([area])]})


def window(name, title, component, size, body):
    # A centred window over a dark veil that takes every press; only the close button closes it.
    return node(name, [fill(), image(colour=K.INK + "99", raycast=True), {"type": component, "deactivateOnStart": True}], [
        node("contain", [rect((0.5, 0.5), (0.5, 0.5), (0.5, 0.5), (0, 0), size), image(colour="#FFFFFF00", raycast=True),
                         aligner(width=f"min({size[0]}, pw - 24)")],
             G.panel_frame(title) + [
                 node("bt_close", [rect((1, 1), (1, 1), (1, 1), (-6, -4), (34, 34)), image("UI/Art/Icons/icon_close", raycast=True),
                                   {"type": "Button", "pressedColor": "#C9C3B6"}])] + body)])


def wide_button(name, colour, y, children):
    return node(name, [rect((0.5, 0), (0.5, 0), (0.5, 0), (0, y), (260, 64)), image("UI/Art/Buttons/button_" + colour, raycast=True),
                       {"type": "Button", "pressedColor": "#C9C3B6"}], children)


def deal_popup():
    items = node("Items", [rect((0.5, 1), (0.5, 1), (0.5, 1), (0, -84), (3 * G.CELL[0] + 2 * G.GAP, G.CELL[1])),
                           {"type": "GridLayoutGroup", "cellSize": list(G.CELL), "spacing": [G.GAP, G.GAP], "padding": [0, 0, 0, 0],
                            "constraint": 1, "constraintCount": 3, "childAlignment": 1}])
    buy = wide_button("bt_buy_deal", "gold", 22, [
        node("coin", [rect((0, 0.5), (0, 0.5), (0, 0.5), (22, 2), (36, 36)), image("UI/Art/Icons/icon_coin")]),
        node("txt_deal_price", [rect((0, 0), (1, 1), (0.5, 0.5), (0, 0), (0, 0), offsetMin=[64, 8], offsetMax=[-16, -6]),
                           text("0", 30, K.INK, fit=14)])])
    return window("PopupDeal", "Deal of the day", "PopupDeal", (520, 380), [
        node("txt_deal", [rect((0.5, 1), (0.5, 1), (0.5, 1), (0, -46), (470, 30)), text("", 22, K.GOLD, fit=11)]),
        items,
        node("txt_full_price", [rect((0.5, 0), (0.5, 0), (0.5, 0), (0, 92), (470, 26)), text("", 18, K.PAPER, fit=10)]),
        buy,
        node("txt_sold", [rect((0.5, 0), (0.5, 0), (0.5, 0), (0, 30), (470, 48)), text("Yours! A new deal comes tomorrow.", 22, K.GOLD, fit=11)],
             active=False)])


def reward_popup():
    watch = wide_button("bt_watch", "teal", 26, [
        node("icon", [rect((0, 0.5), (0, 0.5), (0, 0.5), (22, 2), (40, 40)), image("UI/Art/Icons/icon_video")]),
        node("label", [rect((0, 0), (1, 1), (0.5, 0.5), (0, 0), (0, 0), offsetMin=[70, 8], offsetMax=[-16, -6]),
                       text("Watch", 28, K.PAPER, fit=12)])])
    return window("PopupOnlineReward", "Free gold", "PopupOnlineReward", (480, 320), [
        node("coins", [rect((0.5, 1), (0.5, 1), (0.5, 1), (0, -52), (84, 84)), image("UI/Art/Icons/icon_coins")]),
        node("txt_reward", [rect((0.5, 0.5), (0.5, 0.5), (0.5, 0.5), (0, -6), (440, 60)), text("", 24, K.PAPER, fit=12)]),
        watch,
        node("txt_wait", [rect((0.5, 0), (0.5, 0), (0.5, 0), (0, 30), (440, 56)), text("", 22, K.GOLD, fit=11)], active=False)])


def home_shop():
    gold = coin_counter("HomeGold", "CoinLabel", (EDGE, -EDGE - (TOP_ROW - 56) / 2), anchor=(0, 1))
    G.write_json("UI/HomeShop.json", {
        "name": "HomeShop",
        "components": [{"type": "Canvas", "sortingOrder": 15}, SCALER],
        # The gold counter stays on top of the popups: both offers are made with the balance in sight.
        "children": [deal_popup(), reward_popup(), safe_area([gold])]})


def main():
    home_screen()
    map_choice_frame()
    home_shop()
    import build_map_choice  # noqa: E402
    build_map_choice.main()


if __name__ == "__main__":
    main()
