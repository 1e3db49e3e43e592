#!/usr/bin/env python3
"""Writes the sample content's own walk maps and blank pictures under cdn/resource/.

The app's art is not in this repository; a missing picture is a small placeholder,
which leaves the hub's buildings, the tutorial's starters, the world map's islands,
the dungeon list's boxes and the quest details' buttons off the screen.
The blank pictures here only give those screens their layout sizes. The maps are
the sample dungeons' area maps and dungeon maps (two variants each), small straight
road: start, a fixed encounter, more road, the boss.

Run it from anywhere after changing a layout; its output is kept in the repository.
"""
import json
import os
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
RESOURCE = os.path.join(HERE, "cdn", "resource")
TABLES = os.path.join(HERE, "..", "..", "tests", "fixtures", "tables")

# Picture name -> size in design points; the files hold two pixels a point.
PICTURES = {
    "campisland_base.png": (640, 400),
    "world_map.png": (640, 400),
    "island_01.png": (480, 320),
    "island_02.png": (480, 320),
    "ui_Area_door-open.png": (60, 80),
    "area_dungeon_select_background.png": (300, 640),
    "area_dungeon_button.png": (280, 64),
    "friend_choose_bg.png": (265, 640),
    "friend_choose_panel.png": (255, 66),
    "game_setbox.png": (120, 47),
    # the tutorial's starter choice and nickname frames, where its taps land
    "notice_board.png": (600, 300),
    "pop_up.png": (400, 260),
    "monsel_box.png": (100, 100),
    "monsel_question.png": (24, 24),
    **{f"monsel_0{k}.png": (90, 90) for k in range(1, 7)},
    # the quest details, whose close and move buttons the tutorial taps
    "quest_pop_up_1.png": (200, 280),
}

# The dungeon map's marks, one row a line (x across, y down):
#   S start, M a fixed encounter, E the boss, # road.
# The walk draws a variant anew each time it builds its map, also back from a fight,
# and puts the saved tile positions on it: both variants share one road.
ROADS = {
    1: ["S#M##E"],
    2: ["S##M#E"],
}
META_GIDS = {"S": 1, "E": 2, "M": 4}
ROAD_GID = 7
TILE_W, TILE_H = 64, 32


def png(width, height):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

    row = b"\0" + b"\0" * ((width + 7) // 8)  # one bit grey, all black
    return (b"\x89PNG\r\n\x1a\n" +
            chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 1, 0, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(row * height, 9)) + chunk(b"IEND", b""))


def csv(rows):
    return ",\n".join(",".join(str(v) for v in row) for row in rows)


def map_head(width, height):
    return ('<?xml version="1.0" encoding="UTF-8"?>\n'
            f'<map version="1.10" orientation="isometric" renderorder="right-down" '
            f'width="{width}" height="{height}" tilewidth="{TILE_W}" tileheight="{TILE_H}" '
            'infinite="0">\n')


def dungeon_map(lines):
    width, height = max(len(line) for line in lines), len(lines)
    grid = [line.ljust(width, ".") for line in lines]
    meta = [[META_GIDS.get(c, 0) for c in line] for line in grid]
    road = [[ROAD_GID if c != "." else 0 for c in line] for line in grid]
    types = ["Start", "End", "Box", "Monster", "heal", "revival"]
    tiles = "".join(f'  <tile id="{i}"><properties><property name="type" value="{t}"/>'
                    '</properties></tile>\n' for i, t in enumerate(types))
    tiles += ('  <tile id="6"><properties><property name="road" type="int" value="1"/>'
              '</properties></tile>\n')
    return (map_head(width, height) +
            f' <tileset firstgid="1" name="meta" tilewidth="{TILE_W}" tileheight="{TILE_H}" '
            'tilecount="7" columns="4">\n'
            '  <image source="meta.png" width="256" height="64"/>\n' + tiles + ' </tileset>\n'
            f' <layer id="1" name="Meta" width="{width}" height="{height}">\n'
            f'  <data encoding="csv">\n{csv(meta)}\n</data>\n </layer>\n'
            f' <layer id="2" name="RoadMeta" width="{width}" height="{height}">\n'
            f'  <data encoding="csv">\n{csv(road)}\n</data>\n </layer>\n</map>\n')


def area_map(width, height):
    return (map_head(width, height) +
            f' <tileset firstgid="1" name="ground" tilewidth="{TILE_W}" tileheight="{TILE_H}" '
            'tilecount="1" columns="1">\n'
            f'  <image source="ground.png" width="{TILE_W}" height="{TILE_H}"/>\n </tileset>\n'
            f' <layer id="1" name="Ground" width="{width}" height="{height}">\n'
            f'  <data encoding="csv">\n{csv([[1] * width] * height)}\n</data>\n </layer>\n</map>\n')


def write(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    mode = "wb" if isinstance(data, bytes) else "w"
    with open(path, mode) as out:
        out.write(data)


def main():
    for name, (width, height) in PICTURES.items():
        write(os.path.join(RESOURCE, "ui", name), png(2 * width, 2 * height))
    with open(os.path.join(TABLES, "DT_AREA.json")) as f:
        areas = {row["area_no"]: row["area_file_name"] for row in json.load(f)}
    with open(os.path.join(TABLES, "DT_DUNGEON.json")) as f:
        dungeons = json.load(f)
    # Every map of an area shares the area map's size: the largest of its variants.
    width = max(max(len(line) for line in lines) for lines in ROADS.values())
    height = max(len(lines) for lines in ROADS.values())
    counts = {}
    for dungeon in dungeons:
        area = areas.get(dungeon["area_no"])
        if area is None:
            continue
        counts[area] = counts.get(area, 0) + 1
        for variant, lines in ROADS.items():
            write(os.path.join(RESOURCE, "dungeon", f"{area}_meta_{counts[area]}_{variant}.tmx"),
                  dungeon_map([line.ljust(width, ".") for line in lines] +
                              ["." * width] * (height - len(lines))))
    for area in areas.values():
        write(os.path.join(RESOURCE, "dungeon", f"{area}.tmx"), area_map(width, height))


if __name__ == "__main__":
    main()
