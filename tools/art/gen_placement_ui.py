#!/usr/bin/env python3
"""Art of the prop placement screen and the tab bar: the tab icons and the tutorial hand.

Drawn with the same glyph rules as gen_ui.py (flat parts, an even ink rim).
Run: python3 tools/art/gen_placement_ui.py
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import svgkit as K  # noqa: E402
from gen_ui import ART, P, circle_d, render_parts, rrect_d, save_icon, shape, stroke  # noqa: E402


def tab_icons():
    PA, INK = K.PAPER, K.INK
    # Props: a round bomb with a lit fuse.
    save_icon("icon_props", [shape(circle_d(58, 74, 36), K.NIGHT_PANEL),
                             shape(rrect_d(62, 30, 22, 18, 4), K.STEEL),
                             stroke("M78 32 C84 18 96 16 102 22", K.DIRT, 7),
                             shape(K.poly_path(K.star_points(104, 20, 14, 6)), K.GOLD, 2),
                             shape(circle_d(46, 62, 9), K.tint(K.NIGHT_PANEL, 0.35), rim=False)])
    # Vehicle: a little cart.
    save_icon("icon_vehicle", [shape(P([(18, 50), (110, 50), (100, 86), (28, 86)]), K.ORANGE, 6),
                               shape(rrect_d(26, 56, 76, 8, 4), K.tint(K.ORANGE, 0.4), rim=False),
                               stroke("M96 50 L104 28 H116", K.STEEL, 8),
                               shape(circle_d(40, 92, 15), K.STEEL), shape(circle_d(40, 92, 6), INK, rim=False),
                               shape(circle_d(88, 92, 15), K.STEEL), shape(circle_d(88, 92, 6), INK, rim=False)])
    # Rider: the stick figure, arms up.
    save_icon("icon_rider", [shape(circle_d(64, 30, 16), PA),
                             stroke("M64 48 V82", PA, 12), stroke("M64 56 L38 38 M64 56 L90 38", PA, 10),
                             stroke("M64 82 L46 110 M64 82 L82 110", PA, 10)])
    # Scenery: a sun over two hills.
    save_icon("icon_scenery", [shape(circle_d(86, 40, 16), K.GOLD),
                               shape("M14 104 C30 60 58 56 76 104 Z", K.GRASS, 4),
                               shape("M48 104 C70 70 100 66 116 104 Z", K.FOREST, 4)])


def hand():
    # A pointing hand seen from the back, finger up; its tip is the tap point (top centre).
    parts = [shape(rrect_d(50, 6, 28, 84, 14), K.PAPER),
             shape(rrect_d(26, 62, 82, 70, 26), K.PAPER),
             shape(rrect_d(8, 70, 30, 26, 13), K.PAPER),
             shape(rrect_d(34, 126, 66, 30, 8), K.TEAL),
             stroke("M78 76 V98 M96 80 V100", K.shade(K.PAPER, 0.2), 5, rim=False),
             shape(rrect_d(55, 12, 18, 16, 8), K.tint(K.ORANGE, 0.65), rim=False)]
    K.write(ART + "Placement/hand_tap.svg", K.document(128, 160, render_parts(parts)))




# ---- screen templates -----------------------------------------------------------------------------------
# The tab bar with its four panel places and the prop list, and the prop list's grid item. Layout in canvas
# units of the 1280 x 720 reference; everything hangs from the upper-left corner so the same layout serves
# landscape and portrait phones: the tabs run down the left edge below the score board, the open panel sits
# beside them and ends above the push meter. The tab bar lives in the HUD's start view, so it leaves the screen
# at the push with the rest of the preparation controls.

import json  # noqa: E402

TAB = 60          # tab button side
TAB_GAP = 6
TOP = -150        # below the score board
BOTTOM = 236      # above the push meter
COLUMN_X = 20
PANEL_X = COLUMN_X + TAB + 10
CELL = (108, 128)
GAP = 8
PAD = 8
PANEL_W = 2 * CELL[0] + GAP + 2 * PAD + 16
# On a canvas narrower than this the screen's centre, where the camera keeps the vehicle, lies within the
# panels' reach, so an open panel ends above the screen's middle instead of above the push meter.
NARROW_CANVAS = 2 * (PANEL_X + PANEL_W) + 160
PANEL_BOTTOM = {"type": "UIAligner", "bottom": f"cw < {NARROW_CANVAS} ? ch * 0.5 : {BOTTOM}"}


def rect(anchor_min, anchor_max, pivot, pos, size, **extra):
    r = {"type": "RectTransform", "anchorMin": list(anchor_min), "anchorMax": list(anchor_max), "pivot": list(pivot),
         "anchoredPosition": list(pos), "sizeDelta": list(size)}
    r.update(extra)
    return r


def fill(inset=(0, 0, 0, 0)):
    left, bottom, right, top = inset
    return rect((0, 0), (1, 1), (0.5, 0.5), (0, 0), (0, 0), offsetMin=[left, bottom], offsetMax=[-right, -top])


def image(sprite=None, colour=None, raycast=False, **extra):
    c = {"type": "Image", "raycastTarget": raycast}
    if sprite:
        c["sprite"] = sprite
    if colour:
        c["color"] = colour
    c.update(extra)
    return c


def text(s, size, colour, align=4, bold=True, fit=None):
    c = {"type": "Text", "text": s, "fontSize": size, "color": colour, "alignment": align, "raycastTarget": False,
         "fontStyle": 1 if bold else 0, "richText": False, "horizontalOverflow": 0}
    if fit:
        c.update({"bestFit": True, "bestFitMinSize": fit, "bestFitMaxSize": size})
    return c


def node(name, components, children=None, active=True):
    n = {"name": name, "components": components}
    if children:
        n["children"] = children
    if not active:
        n["active"] = False
    return n


def write_json(rel, obj):
    path = os.path.join(K.CONTENT, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        json.dump(obj, f, indent=1)
        f.write("\n")


def tab_button(name, icon, index):
    y = TOP - index * (TAB + TAB_GAP)
    return node(name, [rect((0, 1), (0, 1), (0, 1), (COLUMN_X, y), (TAB, TAB)),
                       image(colour="#FFFFFF00", raycast=True),
                       {"type": "Button", "pressedColor": "#C9C3B6"}], [
        node("Off", [fill(), image("UI/Art/Buttons/square_dim")]),
        node("On", [fill(), image("UI/Art/Buttons/square_teal")], active=False),
        node("icon", [rect((0.5, 0.5), (0.5, 0.5), (0.5, 0.5), (0, 2), (40, 40)), image("UI/Art/Icons/" + icon)]),
    ])


def panel_frame(title):
    # Flat rectangles, so the frame keeps its rim at any height (images stretch whole).
    header = K.tint(K.NIGHT_PANEL, 0.07)
    return [node("frame", [fill(), image(colour=K.INK)], [
                node("rim", [fill((4, 4, 4, 4)), image(colour=K.PAPER)], [
                    node("inside", [fill((4, 4, 4, 4)), image(colour=K.NIGHT_PANEL)], [
                        node("header", [rect((0, 1), (1, 1), (0.5, 1), (0, 0), (0, 38)), image(colour=header)])])])]),
            node("title", [rect((0, 1), (1, 1), (0.5, 1), (0, -10), (-24, 30)), text(title, 24, K.GOLD, fit=14)])]


def empty_panel(name, title):
    # The kit, vehicle and rider lists fill these places.
    return node(name, [rect((0, 0), (0, 1), (0, 0.5), (PANEL_X, 0), (PANEL_W, 0), offsetMin=[PANEL_X, BOTTOM],
                            offsetMax=[PANEL_X + PANEL_W, TOP]), image(colour="#FFFFFF00", raycast=True),
                       dict(PANEL_BOTTOM)],
                panel_frame(title), active=False)


def message(name, words, y, colour):
    # A plate that fades with its label (the label is what the list fades).
    return [node(name + "Plate", [rect((0.5, 1), (0.5, 1), (0.5, 1), (0, y), (560, 64)),
                                  image("UI/Art/Meter/push_frame", K.INK),
                                  {"type": "FadeWith", "label": name, "share": 0.85}]),
            node(name, [rect((0.5, 1), (0.5, 1), (0.5, 1), (0, y - 4), (536, 56)),
                        dict(text(words, 28, colour, fit=14), color=colour + "00")], active=False)]


def prop_list():
    grid = {"type": "GridLayoutGroup", "cellSize": list(CELL), "spacing": [GAP, GAP], "padding": [PAD, PAD, PAD, PAD],
            "constraint": 1, "constraintCount": 2, "childAlignment": 1}
    contain = node("contain", [rect((0, 0), (0, 1), (0, 0.5), (0, 0), (0, 0), offsetMin=[PANEL_X, BOTTOM],
                                    offsetMax=[PANEL_X + PANEL_W, TOP]),
                               image(colour="#FFFFFF00", raycast=True), dict(PANEL_BOTTOM)], panel_frame("Props") + [
        node("scrollRect", [fill((8, 10, 8, 44)), image(colour="#FFFFFF00", raycast=True), {"type": "RectMask2D"},
                            {"type": "ScrollRect", "content": "Panels/PopupPropSelect/contain/scrollRect/Content", "vertical": True,
                             "horizontal": False}], [
            node("Content", [rect((0, 1), (1, 1), (0.5, 1), (0, 0), (0, 400)), grid]),
        ]),
    ])
    hand = node("HandTut", [rect((0.5, 0.5), (0.5, 0.5), (0.5, 1), (200, -40), (96, 120))], [
        node("HandTutImage", [rect((0.5, 1), (0.5, 1), (0.5, 1), (0, 0), (96, 120)),
                              image("UI/Art/Placement/hand_tap", "#FFFFFF00")]),
    ], active=False)
    children = [contain, hand]
    children += message("limitPropText", "Ten props is the limit!", -150, K.GOLD)
    children += message("cantPlacedPropText", "Can't place it there!", -150, K.ORANGE)
    return node("PopupPropSelect", [fill(), {"type": "PopupPropSelect", "deactivateOnStart": False}], children)


def tab_bar():
    tabs = [tab_button("bt_props", "icon_props", 0), tab_button("bt_kit", "icon_kit", 1),
            tab_button("bt_vehicle", "icon_vehicle", 2), tab_button("bt_character", "icon_rider", 3)]
    background = node("SelectBackGroundButton", [rect((0, 1), (0, 1), (0, 1), (COLUMN_X, TOP - 4 * (TAB + TAB_GAP)),
                                                      (TAB, TAB)),
                                                 image("UI/Art/Buttons/square_orange", raycast=True),
                                                 {"type": "Button", "pressedColor": "#C9C3B6"}], [
        node("icon", [rect((0.5, 0.5), (0.5, 0.5), (0.5, 0.5), (0, 2), (40, 40)), image("UI/Art/Icons/icon_scenery")]),
    ])
    from gen_shop_ui import shop_panel  # the item panels' contents live with the shop's art
    panels = node("Panels", [fill()], [prop_list(), shop_panel("UIKitTag", "Kits", "UIKitTag"),
                                       shop_panel("VehicleTag", "Vehicles", "VehicleTag"),
                                       shop_panel("SkinTag", "Riders", "SkinTag")])
    write_json("UI/TabBar.json", {
        "name": "TagManager",
        "components": [fill(),
                       {"type": "TagManager", "deactivateOnStart": False, "propTag": "Panels/PopupPropSelect",
                        "kitTag": "Panels/UIKitTag", "vehicleTag": "Panels/VehicleTag", "skinTag": "Panels/SkinTag"}],
        "children": tabs + [background, panels]})


def grid_item():
    write_json("UI/itemPropPrefab.json", node("itemProp", [
        rect((0, 1), (0, 1), (0.5, 0.5), (0, 0), CELL), image("UI/Art/Panels/slot", raycast=True),
        {"type": "Button", "pressedColor": "#C9C3B6"}], [
        # The marker is the slot's own gold look, drawn under the preview.
        node("selected", [fill(), image("UI/Art/Panels/slot_selected")], active=False),
        node("img_preview", [rect((0, 0), (1, 1), (0.5, 0.5), (0, 0), (0, 0), offsetMin=[12, 34], offsetMax=[-12, -8]),
                             image(preserveAspect=True)]),
        node("txt_name", [rect((0, 0), (1, 0), (0.5, 0), (0, 8), (-16, 26)), text("Prop", 16, K.PAPER, fit=9)]),
        node("layer_unavailable", [fill((6, 6, 6, 6)), image(colour=K.INK + "B3")], [
            node("icon", [rect((0.5, 0.5), (0.5, 0.5), (0.5, 0.5), (0, 14), (44, 44)), image("UI/Art/Icons/icon_lock")]),
        ], active=False),
        node("layer_try", [rect((1, 1), (1, 1), (1, 1), (-4, -4), (40, 40)), image("UI/Art/Icons/icon_video")],
             active=False),
    ]))


def templates():
    tab_bar()
    grid_item()


def main():
    tab_icons()
    hand()
    templates()


if __name__ == "__main__":
    main()
