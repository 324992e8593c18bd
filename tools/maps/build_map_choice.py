#!/usr/bin/env python3
"""Writes the map cards of the home screen's map choice (content/UI/MapChoice.json, children of "MapParent")
from the maps catalogue: one card per map in catalogue order, with its picture from
content/UI/MapThumbnails/ (render_thumbnails.py) and its name. The cards sit in one row that scrolls
sideways on a landscape screen and fill two columns that scroll up and down on an upright one. Run it after
adding a map (tools/art/gen_home_ui.py, which draws the choice's frame, runs it too).
"""
import json
import os

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
CHOICE = os.path.join(ROOT, "content", "UI", "MapChoice.json")


def rect(amin, amax, **kw):
    r = {"type": "RectTransform", "anchorMin": amin, "anchorMax": amax, "pivot": [0.5, 0.5],
         "anchoredPosition": [0, 0], "sizeDelta": [0, 0]}
    r.update(kw)
    return r


def card(i, info):
    return {"name": f"bt_map_{i + 1}", "components": [
        rect([0, 1], [0, 1], sizeDelta=[200, 200]),
        {"type": "Image", "sprite": "UI/Art/Panels/slot", "raycastTarget": True},
        {"type": "Button", "pressedColor": "#C9C3B6"}],
        "children": [
            {"name": "SelectLayer", "components": [
                rect([0, 0], [1, 1]),
                {"type": "Image", "sprite": "UI/Art/Panels/slot_selected", "raycastTarget": False}], "active": False},
            {"name": "Thumbnail", "components": [
                rect([0.09, 0.37], [0.91, 0.9]),
                {"type": "Image", "sprite": "UI/MapThumbnails/" + info["ID"], "raycastTarget": False}]},
            {"name": "mapNameText", "components": [
                rect([0, 0], [1, 0.36], offsetMin=[14, 12], offsetMax=[-14, 0]),
                {"type": "Text", "text": info["displayName"], "fontSize": 26, "color": "#F4EEDC", "alignment": 4,
                 "raycastTarget": False, "fontStyle": 1, "richText": False, "horizontalOverflow": 0, "bestFit": True,
                 "bestFitMinSize": 10, "bestFitMaxSize": 26}]}]}


def find(root, name, path=""):
    # The node and its path below the template's root.
    for c in root.get("children", []):
        here = path + "/" + c["name"] if path else c["name"]
        if c["name"] == name:
            return c, here
        found = find(c, name, here)
        if found:
            return found
    return None


def main():
    with open(os.path.join(ROOT, "content", "Configs", "Environment.MapList.json")) as f:
        maps = json.load(f)["infos"]
    with open(CHOICE) as f:
        choice = json.load(f)
    tag, path = find(choice, "ChoiceMapTag")
    comps = [c for c in tag["components"] if c["type"] not in ("ScrollRect", "RectMask2D")]
    tag["components"] = comps + [{"type": "RectMask2D"},
                                 {"type": "ScrollRect", "content": path + "/MapParent", "horizontal": True, "vertical": False}]
    parent = next(c for c in tag["children"] if c["name"] == "MapParent")
    parent["components"] = [
        {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 1], "pivot": [0, 0.5],
         "anchoredPosition": [0, 0], "sizeDelta": [len(maps) * 212, 0]},
        {"type": "GridLayoutGroup", "cellSize": [200, 200], "spacing": [12, 12], "childAlignment": 3,
         "constraint": 2, "constraintCount": 1}]
    parent["children"] = [card(i, info) for i, info in enumerate(maps)]
    with open(CHOICE, "w") as f:
        json.dump(choice, f, indent=1)
        f.write("\n")


if __name__ == "__main__":
    main()
