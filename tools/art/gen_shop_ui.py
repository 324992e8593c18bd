#!/usr/bin/env python3
"""The shop: item templates of the skin, kit and vehicle lists, their previews, the tab panels' contents,
the free-choice popups, the scenery popup, the insurance control of the playing scene, the kits' art and
templates (the home scene's shop canvas is gen_home_ui.py's).

Same glyph rules as gen_ui.py (flat parts, an even ink rim). Run: python3 tools/art/gen_shop_ui.py
(gen_placement_ui.py builds the tab bar around the panels made here).
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import svgkit as K  # noqa: E402
from gen_ui import P, circle_d, render_parts, rrect_d, shape, stroke  # noqa: E402
import gen_placement_ui as G  # noqa: E402

CELL = G.CELL
KITS = ["none", "ball", "bomb", "missile", "pinwheel"]
VEHICLES = ["default", "bicycle", "rocket_sled"]
# in the scenery's own order (BackGroundFollow::enviromentPaths): a button's place is its scenery index
BACKGROUNDS = ["default", "Lava", "Rainy", "Night", "Forest", "Snow"]
# The road bike's frame in the world (tools/characters/make_characters.py), so its preview is the same bike.
BIKE_BLUE = "#1f6fb3"


# ---- art ----------------------------------------------------------------------------------------------

def ball_parts(cx, cy, r):
    return [shape(circle_d(cx, cy, r), K.RED), stroke(f"M{cx - r} {cy} C{cx - r / 2} {cy - r / 2} {cx + r / 2} {cy - r / 2} {cx + r} {cy}", K.PAPER, r / 5, rim=False),
            shape(circle_d(cx - r / 3, cy - r / 3, r / 5), K.tint(K.RED, 0.5), rim=False)]


def bomb_parts(cx, cy, r):
    return [shape(circle_d(cx, cy, r), K.NIGHT_PANEL), shape(rrect_d(cx - r / 3, cy - r - r / 4, 2 * r / 3, r / 3, 4), K.STEEL),
            stroke(f"M{cx} {cy - r - r / 4} C{cx + r / 3} {cy - r * 1.6} {cx + r * 0.8} {cy - r * 1.4} {cx + r * 0.8} {cy - r * 1.2}", K.DIRT, r / 6),
            shape(K.poly_path(K.star_points(cx + r * 0.85, cy - r * 1.25, r / 3, r / 7)), K.GOLD, 2),
            shape(circle_d(cx - r / 3, cy - r / 3, r / 5), K.tint(K.NIGHT_PANEL, 0.35), rim=False)]


def missile_parts(cx, cy, h):
    w = h / 3.2
    return [shape(P([(cx - w / 2, cy - h / 4), (cx, cy - h / 2), (cx + w / 2, cy - h / 4)]), K.RED),
            shape(rrect_d(cx - w / 2, cy - h / 4, w, h * 0.62, 4), K.PAPER),
            shape(P([(cx - w / 2, cy + h * 0.2), (cx - w, cy + h * 0.42), (cx - w / 2, cy + h * 0.37)]), K.RED),
            shape(P([(cx + w / 2, cy + h * 0.2), (cx + w, cy + h * 0.42), (cx + w / 2, cy + h * 0.37)]), K.RED),
            shape(rrect_d(cx - w / 2, cy + h * 0.05, w, h * 0.08, 0), K.ORANGE, rim=False)]


def pinwheel_parts(cx, cy, r):
    parts = [stroke(f"M{cx} {cy} V{cy + r * 1.2}", K.STEEL, r / 6)]
    for k, col in enumerate([K.TEAL, K.GOLD, K.ORANGE, K.RED]):
        a = k * 90
        parts.append(shape(K.poly_path(rot_points(cx, cy, [(0, 0), (r, -r * 0.15), (r * 0.9, r * 0.45)], a)), col))
    parts.append(shape(circle_d(cx, cy, r / 6), K.PAPER))
    return parts


def rot_points(cx, cy, pts, deg):
    import math
    c, s = math.cos(math.radians(deg)), math.sin(math.radians(deg))
    return [(cx + x * c - y * s, cy + x * s + y * c) for x, y in pts]


def nothing_parts(cx, cy, r):
    return [stroke(f"M{cx - r} {cy - r} L{cx + r} {cy + r} M{cx + r} {cy - r} L{cx - r} {cy + r}", K.tint(K.STEEL, 0.3), r / 4)]


def preview(rel, parts, w=160, h=160):
    body = K.ellipse(w / 2, h - 14, w / 4, 6, K.INK, fill_opacity=0.25) + "".join(render_parts(parts))
    K.write(rel, K.document(w, h, body))


def kit_art():
    preview("UI/KitPreviews/none.svg", nothing_parts(80, 76, 34))
    preview("UI/KitPreviews/ball.svg", ball_parts(80, 82, 44))
    preview("UI/KitPreviews/bomb.svg", bomb_parts(74, 92, 42))
    preview("UI/KitPreviews/missile.svg", missile_parts(80, 76, 120))
    preview("UI/KitPreviews/pinwheel.svg", pinwheel_parts(80, 66, 48))
    # In-world sprites at 100 px per unit: the figure's chest is about 0.5 units across.
    for name, parts, size in [("ball", ball_parts(40, 40, 34), 80), ("bomb", bomb_parts(40, 52, 28), 80),
                              ("missile", missile_parts(30, 60, 110), 60), ("pinwheel_post", [stroke("M30 70 V10", K.STEEL, 9)], 60),
                              ("pinwheel_blade", [p for p in pinwheel_parts(50, 50, 44)[1:]], 100)]:
        K.write(f"Characters/Kits/Sprites/{name}.svg", K.document(size, 120 if name == "missile" else size,
                                                                  "".join(render_parts(parts))))


def vehicle_art():
    def wheel(cx, cy, r):
        return [shape(circle_d(cx, cy, r), K.STEEL), shape(circle_d(cx, cy, r * 0.4), K.INK, rim=False)]
    soap = [shape(P([(20, 70), (140, 70), (128, 104), (32, 104)]), K.ORANGE, 6), stroke("M124 70 L132 40 H146", K.STEEL, 8)] + \
        wheel(44, 112, 18) + wheel(118, 112, 18)
    bike = [stroke("M40 110 L72 76 L110 110 M72 76 L100 70 L110 110 M100 70 L104 52 H118 M64 66 H82", BIKE_BLUE, 7)] + \
        wheel(40, 110, 24) + wheel(112, 110, 24)
    sled = [shape(rrect_d(24, 78, 104, 18, 6), K.STEEL), stroke("M20 112 H128 C140 112 144 104 144 98", K.INK, 6, rim=False),
            stroke("M40 96 V112 M112 96 V112", K.STEEL, 6), shape(rrect_d(40, 52, 70, 22, 10), K.RED),
            shape(P([(40, 52), (22, 63), (40, 74)]), K.ORANGE), shape(P([(108, 50), (124, 63), (108, 76)]), K.PAPER)]
    preview("UI/VehiclePreviews/default.svg", soap)
    preview("UI/VehiclePreviews/bicycle.svg", bike)
    preview("UI/VehiclePreviews/rocket_sled.svg", sled)


def coin_plate():
    parts = [shape(rrect_d(4, 4, 232, 56, 28), K.NIGHT_PANEL)]
    K.write("UI/Art/Panels/coin_plate.svg", K.document(240, 64, "".join(render_parts(parts))))


# ---- templates ----------------------------------------------------------------------------------------

node, rect, image, text, fill = G.node, G.rect, G.image, G.text, G.fill


def shop_item(name, sample):
    # Slot, marker under the preview, name; locked: a dark veil with the lock and the price on a coin row.
    return node(name, [rect((0, 1), (0, 1), (0.5, 0.5), (0, 0), CELL), image("UI/Art/Panels/slot", raycast=True),
                       {"type": "Button", "pressedColor": "#C9C3B6"}], [
        node("selected", [fill(), image("UI/Art/Panels/slot_selected")], active=False),
        node("img_preview", [rect((0, 0), (1, 1), (0.5, 0.5), (0, 0), (0, 0), offsetMin=[12, 34], offsetMax=[-12, -8]),
                             image(preserveAspect=True)]),
        node("txt_name", [rect((0, 0), (1, 0), (0.5, 0), (0, 8), (-16, 26)), text(sample, 16, K.PAPER, fit=9)]),
        node("layer_lock", [fill((6, 6, 6, 6)), image(colour=K.INK + "A6")], [
            node("icon", [rect((0.5, 0.5), (0.5, 0.5), (0.5, 0.5), (0, 18), (40, 40)), image("UI/Art/Icons/icon_lock")]),
            # The coin after the price, so it is drawn over it: a refused price shakes and slides under the coin.
            node("txt_price", [rect((0.5, 0), (0.5, 0), (0.5, 0), (14, 26), (66, 28)), text("0", 20, K.GOLD, align=3, fit=11)]),
            node("coin", [rect((0.5, 0), (0.5, 0), (0.5, 0), (-30, 28), (24, 24)), image("UI/Art/Icons/icon_coin")]),
        ], active=False),
        node("layer_try", [rect((1, 1), (1, 1), (1, 1), (-4, -4), (40, 40)), image("UI/Art/Icons/icon_video")],
             active=False),
    ])


def item_templates():
    G.write_json("UI/itemCharacterPrefab.json", shop_item("itemCharacter", "Rider"))
    G.write_json("UI/itemKitPrefab.json", shop_item("itemKit", "Kit"))
    G.write_json("UI/itemVehiclePrefab.json", shop_item("itemVehicle", "Vehicle"))


def grid():
    return {"type": "GridLayoutGroup", "cellSize": list(CELL), "spacing": [G.GAP, G.GAP], "padding": [G.PAD] * 4,
            "constraint": 1, "constraintCount": 2, "childAlignment": 1}


def shop_panel(name, title, component):
    # Filled version of the tab bar's panel place: the frame, a scrolling grid and the try-all button. Like the
    # prop list it stops above the screen's middle on a narrow screen, clear of the vehicle.
    path = "Panels/" + name
    try_all = node("bt_try_all", [rect((1, 1), (1, 1), (1, 1), (-8, -4), (34, 34)), image("UI/Art/Icons/icon_video", raycast=True),
                                  {"type": "Button", "pressedColor": "#C9C3B6"}])
    return node(name, [rect((0, 0), (0, 1), (0, 0.5), (G.PANEL_X, 0), (G.PANEL_W, 0), offsetMin=[G.PANEL_X, G.BOTTOM],
                            offsetMax=[G.PANEL_X + G.PANEL_W, G.TOP]), image(colour="#FFFFFF00", raycast=True),
                       dict(G.PANEL_BOTTOM), {"type": component, "deactivateOnStart": False}],
                G.panel_frame(title) + [try_all,
                    node("scrollRect", [fill((8, 10, 8, 44)), image(colour="#FFFFFF00", raycast=True), {"type": "RectMask2D"},
                                        {"type": "ScrollRect", "content": path + "/scrollRect/Content", "vertical": True,
                                         "horizontal": False}], [
                        node("Content", [rect((0, 1), (1, 1), (0.5, 1), (0, 0), (0, 400)), grid()])])],
                active=False)


def popup(name, title, component, overlay=False):
    # A centred window over a dark veil; the veil closes nothing, the close button does.
    w, h = 2 * G.PANEL_W + 40, 470
    contain = node("contain", [rect((0.5, 0.5), (0.5, 0.5), (0.5, 0.5), (0, 0), (w, h)), image(colour="#FFFFFF00", raycast=True)],
                   G.panel_frame(title) + [
        node("bt_close", [rect((1, 1), (1, 1), (1, 1), (-6, -4), (34, 34)), image("UI/Art/Icons/icon_close", raycast=True),
                          {"type": "Button", "pressedColor": "#C9C3B6"}]),
        node("scrollRect", [fill((8, 10, 8, 44)), image(colour="#FFFFFF00", raycast=True), {"type": "RectMask2D"},
                            {"type": "ScrollRect", "content": name + "/contain/scrollRect/Content", "vertical": True,
                             "horizontal": False}], [
            node("Content", [rect((0, 1), (1, 1), (0.5, 1), (0, 0), (0, 400)), dict(grid(), constraintCount=4)])])])
    children = []
    if overlay:
        children.append(node("img_overlay", [fill(), image(colour=K.INK + "99")]))
    else:
        children.append(node("veil", [fill(), image(colour=K.INK + "99", raycast=True)]))
    children.append(contain)
    return node(name, [fill(), image(colour="#FFFFFF00", raycast=True), {"type": component, "deactivateOnStart": True}],
                children)


def background_popup():
    buttons = []
    for i, bg in enumerate(BACKGROUNDS):
        buttons.append(node(f"bg_{i}", [rect((0, 1), (0, 1), (0.5, 0.5), (0, 0), (150, 96)), image("UI/Art/Panels/slot", raycast=True),
                                        {"type": "Button", "pressedColor": "#C9C3B6"}], [
            node("selectImage", [fill(), image("UI/Art/Panels/slot_selected")], active=False),
            node("thumb", [fill((10, 10, 10, 10)), image("UI/Art/Backgrounds/thumb_" + bg, preserveAspect=True)])]))
    contain = node("contain", [rect((0.5, 0.5), (0.5, 0.5), (0.5, 0.5), (0, 0), (520, 300)), image(colour="#FFFFFF00", raycast=True)],
                   G.panel_frame("Scenery") + [
        node("CloseButton", [rect((1, 1), (1, 1), (1, 1), (-6, -4), (34, 34)), image("UI/Art/Icons/icon_close", raycast=True),
                             {"type": "Button", "pressedColor": "#C9C3B6"}]),
        node("Content", [rect((0, 0), (1, 1), (0.5, 0.5), (0, 0), (0, 0), offsetMin=[14, 14], offsetMax=[-14, -48]),
                         {"type": "GridLayoutGroup", "cellSize": [150, 104], "spacing": [10, 10], "padding": [4, 4, 4, 4],
                          "constraint": 1, "constraintCount": 3, "childAlignment": 1}], buttons)])
    return node("PopupBackgroundSelect", [fill(), image(colour=K.INK + "99", raycast=True),
                                          {"type": "PopupBackgroundSelect", "deactivateOnStart": True}], [contain])


def selection_popups():
    G.write_json("UI/SelectionPopups.json", {
        "name": "SelectionPopups",
        "components": [{"type": "Canvas", "sortingOrder": 20},
                       {"type": "CanvasScaler", "uiScaleMode": 1, "referenceResolution": [1280, 720], "matchWidthOrHeight": 0.5}],
        "children": [popup("PopupCharacterSelect", "Try a rider", "PopupCharacterSelect"),
                     popup("PopupKitSelect", "Try a kit", "PopupKitSelect"),
                     popup("PopupVehicleSelect", "Try a vehicle", "PopupVehicleSelect", overlay=True),
                     background_popup()]})


def coin_counter(name, component, pos, anchor=(1, 1)):
    c = {"type": component}
    return node(name, [rect(anchor, anchor, anchor, pos, (200, 56)), image("UI/Art/Panels/coin_plate")], [
        node("coin", [rect((0, 0.5), (0, 0.5), (0, 0.5), (12, 0), (38, 38)), image("UI/Art/Icons/icon_coin")]),
        node("txt_gold", [rect((0, 0), (1, 1), (0.5, 0.5), (0, 0), (0, 0), offsetMin=[56, 6], offsetMax=[-14, -6]),
                          text("0", 28, K.GOLD, align=5, fit=14), c])])


def insurance_control():
    # Under the home and clear buttons (and the clear button's label): the balance after reservations, and the
    # insurance switch under it; inside the safe area like the buttons above it.
    G.write_json("UI/InsuranceControl.json", node("InsuranceControl", [fill(), {"type": "SafeAreaSetter"}, {"type": "InsuranceControl"}], [
        coin_counter("GoldAfterReserved", "DismountFinanceCoinLabel", (-20, -168)),
        node("bt_insurance", [rect((1, 1), (1, 1), (1, 1), (-20, -232), (200, 64)), image(colour="#FFFFFF00", raycast=True),
                              {"type": "Button", "pressedColor": "#C9C3B6"}], [
            node("Off", [fill(), image("UI/Art/Buttons/button_dim")]),
            node("On", [fill(), image("UI/Art/Buttons/button_teal")], active=False),
            node("icon", [rect((0, 0.5), (0, 0.5), (0, 0.5), (10, 2), (40, 40)), image("UI/Art/Icons/icon_wrench")]),
            node("txt_insurance", [rect((0, 0), (1, 1), (0.5, 0.5), (0, 0), (0, 0), offsetMin=[54, 6], offsetMax=[-10, -6]),
                                   text("Insure 300", 22, K.PAPER, fit=12)])]),
        node("txt_insurance_unpaid", [rect((0.5, 1), (0.5, 1), (0.5, 1), (0, -96), (620, 40)),
                                      text("Not insured: not enough gold for 300", 24, K.ORANGE, fit=12)], active=False),
    ]))


def kit_templates():
    explosion = {"name": "Explosion", "template": "Effects/TntExplosion"}

    def sprite(name, path, pos, size=1, order=12):
        return {"name": name, "position": list(pos) + [0], "scale": [size, size, 1],
                "components": [{"type": "SpriteRenderer", "sprite": "Characters/Kits/Sprites/" + path, "sortingOrder": order}]}

    base = {"attachedPartName": "vertebra_2", "localPosition": [-0.28, 0.05, 0], "localEulerAngles": [0, 0, 0]}
    G.write_json("Characters/Kits/ball.json", {"name": "ball", "components": [dict(base, type="BackBall")],
                                                "children": [sprite("ball", "ball", (0, 0), 0.5, -1)]})
    G.write_json("Characters/Kits/bomb.json", {"name": "bomb", "components": [dict(base, type="BackBomb")],
                                                "children": [sprite("bomb", "bomb", (0, 0), 0.7, -1), explosion]})
    fire = {"name": "fire", "position": [0, -0.45, 0], "components": [{
        "type": "ParticleSystem", "loop": True, "playOnAwake": False, "emissionEnabled": False, "rateOverTime": 60,
        "shapeAngle": 25, "shapeDirection": [0, -1], "duration": 1, "startLifetime": [0.15, 0.3], "startSpeed": [3, 5],
        "startSize": [0.15, 0.3], "startColor": [0.965, 0.788, 0.055, 1], "startColorMax": [1.0, 0.353, 0.122, 1],
        "randomStartColor": True, "maxParticles": 40}]}
    G.write_json("Characters/Kits/missile.json", {"name": "missile", "components": [dict(base, type="BackMissile")],
                                                   "children": [sprite("missile", "missile", (0, 0), 0.7, -1), fire, explosion]})
    G.write_json("Characters/Kits/pinwheel.json", {"name": "pinwheel", "components": [dict(base, type="Pinwheel", localPosition=[-0.2, 0.2, 0])],
                                                    "children": [sprite("post", "pinwheel_post", (0, 0.2), 1, -1),
                                                                 sprite("Blade", "pinwheel_blade", (0, 0.5), 0.8, 13)]})


def main():
    kit_art()
    vehicle_art()
    coin_plate()
    item_templates()
    selection_popups()
    insurance_control()
    kit_templates()


if __name__ == "__main__":
    main()
