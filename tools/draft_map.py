#!/usr/bin/env python3
"""Drafts a level's Tiled map (content/maps/level_N.tmj) from a short sketch.

    tools/draft_map.py SKETCH.json OUT.tmj DECOR_TSJ [--force]

The sketch lists, in tile units (x to the right, y down, as Tiled counts), the ground, the
painted overlays (roads along the path's links, water, lava, patches of other grounds), the
battlefield objects with their properties, the path nodes, the teleport spots, the power-up
places and the decorations. The draft is a plain Tiled map: after drafting it is edited in
Tiled like any other, and the map, not the sketch, is what the game imports. An existing map
is only replaced with --force. DECOR_TSJ is the generated decoration tileset
(build/generated/maps/tilesets/decor.tsj), read for the pictures' sizes.

Sketch keys:
  width, height     tiles (22 x 12 shows the whole field with the standard camera)
  seed              for the ground's variants and the scattered decorations
  ground            base ground: grass meadow sand snow ash marsh paving dirt
  overlays          [{"terrain": T, "lines": [[[x, y], ...], ...], "radius": r,
                      "rects": [[x0, y0, x1, y1], ...], "layer": "Water", "under": bool}]
                    corners within r of a line, or inside a rectangle, are covered by T;
                    "under" layers are painted below the road, the others above it
  roads             {"terrain": "road", "radius": r, "extend": {"A": [x, y]}} painted along
                    every node link (next, leverNode) but a hidden node's, plus node -> point
                    for "extend"
  objects           [{"name", "class", "at": [x, y] (centre), "size": [w, h] (omit: a point),
                      "props": {"p": value | {"ref": "Name"}}}] in the Battlefield layer
  nodes             {"Name": [x, y, {props}]} in the Path layer (class Node)
  spots             {"Name": [x, y, "LookAtNode"]} class TeleportSpot
  powerups          {"Name": [x, y]} class PowerUp
  decor             [[name, x, bottom_y, scale, flip?], ...]
  scatter           {"names": [...], "count": n, "scale": [lo, hi]} placed off the overlays,
                    the objects and the HUD's corners
"""
import json
import math
import os
import random
import sys

TILE = 64
GROUNDS = ["grass", "meadow", "sand", "snow", "ash", "marsh", "paving", "dirt"]
OVERLAYS = ["road", "water", "lava", "paving", "sand", "grass", "snow"]
TERRAIN_TILES = 32 + 16 * len(OVERLAYS)


def ground_gid(name, variant):
    return 1 + GROUNDS.index(name) * 4 + variant


def overlay_gid(name, mask):
    return 1 + 32 + OVERLAYS.index(name) * 16 + mask if mask else 0


def seg_distance(p, a, b):
    ax, ay = a
    bx, by = b
    px, py = p
    dx, dy = bx - ax, by - ay
    length = dx * dx + dy * dy
    t = 0 if length == 0 else max(0, min(1, ((px - ax) * dx + (py - ay) * dy) / length))
    return math.hypot(px - (ax + t * dx), py - (ay + t * dy))


class Corners:
    def __init__(self, w, h):
        self.w, self.h = w, h
        self.on = [[False] * (w + 1) for _ in range(h + 1)]

    def line(self, points, radius):
        for a, b in zip(points, points[1:]):
            for y in range(self.h + 1):
                for x in range(self.w + 1):
                    if seg_distance((x, y), a, b) <= radius:
                        self.on[y][x] = True

    def rect(self, x0, y0, x1, y1):
        for y in range(self.h + 1):
            for x in range(self.w + 1):
                if x0 <= x <= x1 and y0 <= y <= y1:
                    self.on[y][x] = True

    def covered(self, x, y):  # a point in tile units lies on a covered tile's corner
        return any(self.on[cy][cx] for cy in (math.floor(y), math.ceil(y)) for cx in (math.floor(x), math.ceil(x))
                   if 0 <= cx <= self.w and 0 <= cy <= self.h)

    def tiles(self, terrain):
        data = []
        for y in range(self.h):
            for x in range(self.w):
                mask = (self.on[y][x] * 1) | (self.on[y][x + 1] * 2) | (self.on[y + 1][x + 1] * 4) | (self.on[y + 1][x] * 8)
                data.append(overlay_gid(terrain, mask))
        return data


def tile_layer(lid, name, w, h, data):
    return {"id": lid, "name": name, "type": "tilelayer", "width": w, "height": h, "x": 0, "y": 0,
            "opacity": 1, "visible": True, "data": data}


def object_layer(lid, name, objects):
    return {"id": lid, "name": name, "type": "objectgroup", "draworder": "topdown", "x": 0, "y": 0,
            "opacity": 1, "visible": True, "objects": objects}


def main():
    args = [a for a in sys.argv[1:] if a != "--force"]
    if len(args) != 3:
        sys.exit(__doc__)
    sketch_path, out_path, decor_path = args
    if os.path.exists(out_path) and "--force" not in sys.argv:
        sys.exit(out_path + " exists (a map is edited in Tiled once drafted); --force replaces it")
    s = json.load(open(sketch_path))
    decor_tiles = {t["type"]: t for t in json.load(open(decor_path))["tiles"]}
    w, h = s.get("width", 22), s.get("height", 12)
    rnd = random.Random(s.get("seed", 1))

    layers, lid = [], 1
    layers.append(tile_layer(lid, "Ground", w, h, [ground_gid(s["ground"], rnd.randrange(4)) for _ in range(w * h)]))
    lid += 1
    painted = []  # corner grids, to keep scattered decorations off them

    def add_overlay(name, terrain, grid):
        nonlocal lid
        layers.append(tile_layer(lid, name, w, h, grid.tiles(terrain)))
        painted.append(grid)
        lid += 1

    overlays = s.get("overlays", [])
    for o in [o for o in overlays if o.get("under", False)]:
        g = Corners(w, h)
        for line in o.get("lines", []):
            g.line(line, o.get("radius", 0.8))
        for r in o.get("rects", []):
            g.rect(*r)
        add_overlay(o["layer"], o["terrain"], g)

    nodes = s.get("nodes", {})
    roads = s.get("roads", {"terrain": "road", "radius": 0.8})
    g = Corners(w, h)
    for name, (x, y, props) in nodes.items():
        for key in ("next", "leverNode"):
            if key in props and props[key]["ref"] in nodes and not props.get("hidden", False):
                t = nodes[props[key]["ref"]]
                g.line([(x, y), (t[0], t[1])], roads.get("radius", 0.8))
    for name, point in roads.get("extend", {}).items():
        g.line([tuple(nodes[name][:2]), tuple(point)], roads.get("radius", 0.8))
    for line in roads.get("lines", []):
        g.line(line, roads.get("radius", 0.8))
    add_overlay("Road", roads.get("terrain", "road"), g)

    for o in [o for o in overlays if not o.get("under", False)]:
        g = Corners(w, h)
        for line in o.get("lines", []):
            g.line(line, o.get("radius", 0.8))
        for r in o.get("rects", []):
            g.rect(*r)
        add_overlay(o["layer"], o["terrain"], g)

    # Object ids: decorations first, then the battlefield, the path and the player's places.
    next_id = [1]
    ids = {}

    def new_id():
        next_id[0] += 1
        return next_id[0] - 1

    decor_objects = []

    def decoration(name, x, bottom, scale, flip=False):
        t = decor_tiles[name]
        gid = 1 + TERRAIN_TILES + t["id"]
        dw, dh = t["imagewidth"] * scale, t["imageheight"] * scale
        decor_objects.append({"id": new_id(), "name": "", "type": "", "gid": gid | (0x80000000 if flip else 0),
                              "x": round(x * TILE - dw / 2, 1), "y": round(bottom * TILE, 1),
                              "width": round(dw, 1), "height": round(dh, 1), "rotation": 0, "visible": True})

    for d in s.get("decor", []):
        decoration(*d)
    keep_clear = [(v[0], v[1]) for v in nodes.values()] + [tuple(o["at"]) for o in s.get("objects", [])] + \
        [tuple(v[:2]) for v in s.get("spots", {}).values()] + [tuple(v) for v in s.get("powerups", {}).values()] + \
        [(d[1], d[2] - 0.6) for d in s.get("decor", [])]
    sc = s.get("scatter")
    if sc:
        placed, tries = 0, 0
        while placed < sc["count"] and tries < 5000:
            tries += 1
            x, y = rnd.uniform(0.5, w - 0.5), rnd.uniform(1.2, h - 0.2)
            if any(grid.covered(x, y) or grid.covered(x, y - 0.8) for grid in painted):
                continue
            if any(math.hypot(x - px, y - 0.6 - py) < 1.6 for px, py in keep_clear):
                continue
            if x > 14.0 and y > 8.8:  # under the weapon and power-up buttons
                continue
            if (x < 5 and y < 3.8) or (8.5 < x < 13.5 and y < 3.0):  # pause button, gold, wave counter
                continue
            keep_clear.append((x, y - 0.6))
            lo, hi = sc.get("scale", [0.6, 0.9])
            decoration(rnd.choice(sc["names"]), x, y, rnd.uniform(lo, hi), rnd.random() < 0.4)
            placed += 1

    def props_of(p):
        out = []
        for k in sorted(p):
            v = p[k]
            if isinstance(v, dict):
                out.append({"name": k, "type": "object", "value": ("ref", v["ref"])})
            elif isinstance(v, bool):
                out.append({"name": k, "type": "bool", "value": v})
            else:
                out.append({"name": k, "type": "float", "value": float(v)})
        return out

    def shape(name, cls, at, size, props):
        ids[name] = new_id()
        o = {"id": ids[name], "name": name, "type": cls}
        if size:
            o.update({"x": round((at[0] - size[0] / 2) * TILE, 2), "y": round((at[1] - size[1] / 2) * TILE, 2),
                      "width": round(size[0] * TILE, 2), "height": round(size[1] * TILE, 2),
                      "rotation": 0, "visible": True})
        else:
            o.update({"x": round(at[0] * TILE, 2), "y": round(at[1] * TILE, 2), "width": 0, "height": 0,
                      "rotation": 0, "visible": True, "point": True})
        if props:
            o["properties"] = props_of(props)
        return o

    battlefield = [shape(o["name"], o["class"], o["at"], o.get("size"), o.get("props", {})) for o in s.get("objects", [])]
    path = [shape(n, "Node", (x, y), None, p) for n, (x, y, p) in nodes.items()]
    player = [shape(n, "TeleportSpot", (v[0], v[1]), None, {"lookAt": {"ref": v[2]}} if len(v) > 2 else {})
              for n, v in s.get("spots", {}).items()]
    player += [shape(n, "PowerUp", tuple(v), None, {}) for n, v in s.get("powerups", {}).items()]
    for o in battlefield + path + player:
        for p in o.get("properties", []):
            if isinstance(p["value"], tuple):
                if p["value"][1] not in ids:
                    sys.exit("%s: %s refers to %s, which the sketch does not have" % (o["name"], p["name"], p["value"][1]))
                p["value"] = ids[p["value"][1]]

    layers.append(object_layer(lid, "Decor", decor_objects))
    layers.append(object_layer(lid + 1, "Battlefield", battlefield))
    layers.append(object_layer(lid + 2, "Path", path))
    layers.append(object_layer(lid + 3, "Player", player))
    out = {"compressionlevel": -1, "height": h, "width": w, "infinite": False, "layers": layers,
           "nextlayerid": lid + 4, "nextobjectid": next_id[0], "orientation": "orthogonal",
           "renderorder": "right-down", "tiledversion": "1.8.2", "tileheight": TILE, "tilewidth": TILE,
           "type": "map", "version": "1.8",
           "tilesets": [{"firstgid": 1, "source": "tilesets/terrain.tsj"},
                        {"firstgid": 1 + TERRAIN_TILES, "source": "tilesets/decor.tsj"}]}
    with open(out_path, "w") as f:
        f.write(tiled_json(out))


def tiled_json(m):
    """The map laid out for reading and diffs: indented, a tile layer's data one map row a line,
    one object a line."""
    rows = {}
    for i, layer in enumerate(m["layers"]):
        if "data" in layer:
            w = layer["width"]
            data = layer["data"]
            rows["@rows%d@" % i] = ",\n    ".join(", ".join(str(g) for g in data[r:r + w]) for r in range(0, len(data), w))
            layer["data"] = "@rows%d@" % i
        if "objects" in layer:
            rows["@objects%d@" % i] = ",\n    ".join(json.dumps(o) for o in layer["objects"])
            layer["objects"] = "@objects%d@" % i
    text = json.dumps(m, indent=1)
    for key, body in rows.items():
        if not body:
            text = text.replace('"%s"' % key, "[]")
            continue
        close = "\n   ]" if key.startswith("@objects") else "]"
        text = text.replace('"%s"' % key, "[\n    " + body + close)
    return text + "\n"


if __name__ == "__main__":
    main()
