"""The dinosaurs: two-frame strips in every colour, the bone and egg-shell pieces, the collection thumbnails.

Each kind is drawn once on its frame canvas. Frame 1 of the living animal and the skeleton share that
canvas, so a piece is just the skeleton's shapes for that piece seen through its rectangle of the frame."""
from . import bones as B
from . import svg
from .registry import DENSEST, Asset, variants_for
from .svg import INK

W = 5  # outline half-width of the living animals, in frame pixels


def pal(body, belly, accent):
    return {"body": body, "belly": belly, "accent": accent, "shade": svg.dark(body, 0.18)}


def rot(angle, cx, cy):
    return f"rotate({svg.f(angle)} {svg.f(cx)} {svg.f(cy)})"


def smile(x1, y1, x2, y2, depth, width=5):
    mx, my = (x1 + x2) / 2, (y1 + y2) / 2 + depth
    return svg.curve(f"M{svg.f(x1)} {svg.f(y1)} Q{svg.f(mx)} {svg.f(my)} {svg.f(x2)} {svg.f(y2)}", INK, width)


def cheek(x, y, r):
    return f'<circle cx="{svg.f(x)}" cy="{svg.f(y)}" r="{svg.f(r)}" fill="#ff94aa" opacity="0.7"/>'


def spots(points, colour, r):
    return "".join(f'<circle cx="{svg.f(x)}" cy="{svg.f(y)}" r="{svg.f(r * s)}" fill="{colour}"/>' for x, y, s in points)


# ---------------------------------------------------------------- tyrannosaur (frame 512 x 512, faces left)

TREX_TAIL = [(320, 215), (395, 178), (448, 138), (488, 102)]
TREX_HEAD = ("M40 70 C50 35 120 20 170 30 C205 38 216 80 209 120 C204 160 190 194 150 196 "
             "C100 198 50 186 30 160 C16 140 22 95 40 70 Z")


def trex_flesh(p, pose):
    tail_turn = -9 * pose
    head_turn = 7 * pose
    far = svg.dark(p["body"], 0.22)
    back = svg.sticker([
        svg.tube([(245, 270), (236, 350), (229, 420), (224, 462)], [42, 32, 24, 20], far),
        svg.tube([(190, 472 - 6 * pose), (250, 472)], [15, 17], far),
    ], W)
    tail = svg.sticker([svg.tube(TREX_TAIL, [64, 44, 26, 12], p["body"])], W, rot(tail_turn, 320, 215))
    body = svg.sticker([
        svg.ellipse(282, 238, 114, 100, p["body"], rot=-15),
        svg.tube([(205, 215), (165, 150)], [62, 52], p["body"]),
    ], W) + svg.sticker([svg.ellipse(262, 282, 78, 46, p["belly"], ink=False, rot=-20)], W)
    body += spots([(300, 170, 1), (340, 190, 0.8), (262, 160, 0.7), (380, 165, 0.6), (420, 145, 0.5)], p["accent"], 16)
    arm = svg.sticker([svg.tube([(202, 236), (166, 258 - 10 * pose), (128, 262 - 20 * pose)], [17, 14, 12], p["body"])], W)
    leg = svg.sticker([
        svg.ellipse(302, 298, 58, 74, p["body"], rot=10),
        svg.tube([(306, 340), (299, 410), (291, 456)], [36, 28, 23], p["body"]),
        svg.tube([(252, 472), (332, 473)], [18, 19], p["body"]),
    ], W)
    claws = "".join(svg.sticker([svg.ellipse(x, 482, 10, 8, "#fff6e0")], 3) for x in (240, 262) + ((182,) if pose else ()))
    head = svg.sticker([svg.path(TREX_HEAD, p["body"])], W)
    head += svg.sticker([svg.path("M36 150 C70 178 140 184 196 160 C190 186 170 194 150 196 C100 198 52 186 36 150 Z",
                                  p["belly"], ink=False)], W)
    head += svg.eye(135, 80, 22) + svg.curve("M110 52 Q135 40 160 50", INK, 6)
    head += f'<ellipse cx="48" cy="78" rx="7" ry="5" fill="{INK}"/>' + cheek(150, 120, 16)
    mouth = smile(34, 138 + 6 * pose, 150, 148 + 10 * pose, 12 + 14 * pose, 6)
    teeth = "".join(svg.sticker([svg.poly([(x, 142 + 5 * pose + (x - 34) / 12),
                                           (x + 12, 142 + 5 * pose + (x - 34) / 12),
                                           (x + 6, 156 + 5 * pose + (x - 34) / 12)], "#ffffff")], 2)
                    for x in (56, 84, 112))
    head_g = f'<g transform="{rot(head_turn, 190, 190)}">{head}{mouth}{teeth}</g>'
    return back + tail + body + leg + claws + arm + head_g


def trex_pieces():
    head = [svg.path("M52 80 C62 50 120 40 165 47 C190 54 197 85 192 114 C189 134 180 148 160 150 L62 148 "
                     "C44 142 38 102 52 80 Z", B.BONE),
            svg.path("M58 158 L176 158 C186 166 176 182 150 182 L82 182 C64 180 54 170 58 158 Z", B.BONE)]
    head_holes = (f'<circle cx="135" cy="86" r="19" fill="{B.HOLE}"/><circle cx="66" cy="82" r="8" fill="{B.HOLE}"/>'
                  f'<ellipse cx="100" cy="112" rx="18" ry="12" fill="{B.HOLE}"/>'
                  + "".join(f'<path d="M{x} 150 l7 10 l7 -10 Z" fill="#ffffff" stroke="{INK}" stroke-width="2"/>'
                            for x in range(66, 170, 16)))
    spine = B.chain([(178, 178), (225, 162), (280, 164), (330, 186), (380, 180), (425, 155), (462, 122)], 12, 26)
    spine += [B.rib((x, 172 + (x - 230) * 0.1), (x - 18, 296 - (x - 230) * 0.25), -22, 8) for x in (236, 266, 296, 326)]
    spine += [svg.ellipse(338, 226, 34, 22, B.BONE, rot=25)]
    arms = B.bone((198, 238), (166, 257), 8) + B.bone((166, 257), (134, 262), 7)
    arms += [svg.poly([(132, 256), (112, 260), (126, 270)], B.BONE)]
    legs = (B.bone((302, 262), (306, 344), 14) + B.bone((306, 344), (294, 446), 11)
            + B.bone((262, 472), (322, 473), 7) + B.bone((246, 284), (237, 352), 12) + B.bone((237, 352), (229, 450), 9)
            + B.bone((200, 471), (244, 471), 6))
    return [
        ("t_rex_armar_x72y185_139x117.png", (72, 185, 139, 117), B.draw(arms)),
        ("t_rex_ben_x181y228_173x254.png", (181, 228, 173, 254), B.draw(legs)),
        ("t_rex_huvud_x24y27_179x168.png", (24, 27, 179, 168), B.draw(head, head_holes)),
        ("t_rex_ryggrad_x145y75_331x262.png", (145, 75, 331, 262), B.draw(spine)),
    ]


# ---------------------------------------------------------------- stegosaurus (frame 512 x 384, faces left)

STEGO_TAIL = [(330, 230), (368, 262), (384, 300), (376, 334)]
STEGO_NECK = [(170, 205), (128, 160), (96, 110)]


def stego_flesh(p, pose):
    """Frame 2 lifts the head, swings the tail and steps the near legs, so the pair reads as a plodding walk."""
    head_turn = 10 * pose
    tail_turn = -14 * pose
    step = 14 * pose
    far = svg.dark(p["body"], 0.22)
    plate_light = svg.light(p["accent"], 0.35)
    plates = []
    for x, y, s, a in ((150, 148, 0.8, -30), (195, 122, 1.0, -15), (245, 112, 1.15, 0), (295, 118, 1.05, 15),
                       (340, 138, 0.85, 30)):
        outline = (f"M{svg.f(x - 24 * s)} {svg.f(y + 26 * s)} Q{svg.f(x - 22 * s)} {svg.f(y - 24 * s)} {svg.f(x)} "
                   f"{svg.f(y - 34 * s)} Q{svg.f(x + 22 * s)} {svg.f(y - 24 * s)} {svg.f(x + 24 * s)} {svg.f(y + 26 * s)} Z")
        inner = (f"M{svg.f(x - 12 * s)} {svg.f(y + 22 * s)} Q{svg.f(x - 11 * s)} {svg.f(y - 10 * s)} {svg.f(x)} "
                 f"{svg.f(y - 18 * s)} Q{svg.f(x + 11 * s)} {svg.f(y - 10 * s)} {svg.f(x + 12 * s)} {svg.f(y + 22 * s)} Z")
        plates.append(f'<g transform="{rot(a, x, y + 20 * s)}">' + svg.sticker([svg.path(outline, p["accent"])], W)
                      + f'<path d="{inner}" fill="{plate_light}" opacity="0.8"/></g>')
    legs_far = svg.sticker([svg.tube([(140, 245), (134 - step * 0.5, 296)], [26, 22], far),
                            svg.tube([(278, 240), (286 + step, 298)], [30, 24], far)], W)
    tail = svg.sticker([svg.tube(STEGO_TAIL, [46, 32, 20, 12], p["body"])], W, rot(tail_turn, 330, 230))
    tail_bands = "".join(f'<ellipse cx="{x}" cy="{y}" rx="10" ry="6" fill="{p["shade"]}" transform="{rot(ang, x, y)}"/>'
                         for x, y, ang in ((352, 248, 40), (372, 278, 65), (380, 308, 85)))
    tail += f'<g transform="{rot(tail_turn, 330, 230)}">{tail_bands}</g>'
    spikes = svg.sticker([svg.poly([(378, 320), (420, 318), (382, 334)], "#fff6e0"),
                          svg.poly([(372, 332), (404, 360), (366, 340)], "#fff6e0")], 3, rot(tail_turn, 330, 230))
    body = svg.sticker([svg.ellipse(245, 218, 122, 76, p["body"], rot=-4)], W)
    body += svg.sticker([svg.ellipse(232, 262, 92, 30, p["belly"], ink=False, rot=-2)], W)
    body += "".join(svg.curve(f"M{x - 14} {y} Q{x} {y + 8} {x + 14} {y}", svg.dark(p["belly"], 0.12), 4)
                    for x, y in ((180, 262), (214, 268), (248, 270), (282, 266)))
    body += spots([(220, 190, 1), (270, 180, 0.8), (310, 205, 0.7), (180, 200, 0.6), (246, 214, 0.5), (296, 236, 0.45)],
                  p["shade"], 15)
    body += '<ellipse cx="212" cy="168" rx="60" ry="14" fill="#ffffff" opacity="0.22" transform="rotate(-8 212 168)"/>'
    legs = svg.sticker([svg.tube([(112, 248), (108 - step, 298 - step * 0.6)], [28, 24], p["body"]),
                        svg.tube([(240, 250), (246 - step * 0.5, 300)], [34, 27], p["body"])], W)
    legs += svg.curve(f"M96 {274 - step * 0.3} Q108 {268 - step * 0.3} 122 {274 - step * 0.3}", p["shade"], 4)
    legs += svg.curve("M226 276 Q242 268 260 276", p["shade"], 4)
    toes = "".join(f'<ellipse cx="{svg.f(x)}" cy="{svg.f(y)}" rx="8" ry="5" fill="#fff6e0" stroke="{INK}" stroke-width="3"/>'
                   for x, y in ((96 - step, 316 - step * 0.6), (114 - step, 316 - step * 0.6), (234 - step * 0.5, 316),
                                (254 - step * 0.5, 316)))
    head = svg.sticker([svg.tube(STEGO_NECK, [44, 36, 30], p["body"]),
                        svg.path("M30 90 C30 50 90 30 130 52 C150 64 148 104 126 118 C100 134 30 130 30 90 Z",
                                 p["body"])], W)
    head += svg.sticker([svg.path("M34 100 C60 124 110 126 136 112 C118 132 60 136 34 100 Z", p["belly"], ink=False)], W)
    head += spots([(130, 150, 0.7), (150, 175, 0.55), (112, 128, 0.45)], p["shade"], 14)
    head += '<ellipse cx="76" cy="56" rx="26" ry="9" fill="#ffffff" opacity="0.3" transform="rotate(-14 76 56)"/>'
    head += svg.eye(96, 74, 20) + svg.curve("M78 48 Q96 40 114 50", INK, 5)
    head += cheek(116, 102, 13) + f'<ellipse cx="42" cy="82" rx="6" ry="4" fill="{INK}"/>'
    head += smile(40, 106, 92, 110, 8 + 6 * pose)
    head_g = f'<g transform="{rot(head_turn, 170, 205)}">{head}</g>'
    return legs_far + "".join(plates) + tail + spikes + body + legs + toes + head_g


def stego_pieces():
    skull = [svg.path("M40 92 C42 62 90 48 122 64 C138 74 136 100 120 110 C100 122 44 118 40 92 Z", B.BONE)]
    skull += B.chain(STEGO_NECK[::-1] + [(182, 205)], 5, 24, 0.2)
    skull_holes = f'<circle cx="98" cy="78" r="14" fill="{B.HOLE}"/><circle cx="50" cy="88" r="5" fill="{B.HOLE}"/>'
    fore = B.bone((112, 228), (108, 292), 12) + B.bone((140, 238), (134, 292), 10)
    hind = B.bone((240, 228), (246, 294), 14) + B.bone((278, 226), (286, 292), 11)
    spine = B.chain([(150, 190), (200, 176), (250, 172), (300, 182), (330, 226), (366, 262), (382, 300), (376, 330)],
                    13, 24, 0.5)
    spine += [B.rib((x, 186), (x - 10, 262), -16, 7) for x in (190, 225, 260, 295)]
    spine += [svg.path(f"M{x - 14} {y + 22} Q{x} {y - 24} {x + 14} {y + 22} Z", B.BONE)
              for x, y in ((195, 128), (245, 118), (295, 124))]
    spine += [svg.path("M96 226 Q124 250 150 226 Q124 262 96 226 Z", B.BONE)]  # the wishbone
    return [
        ("stego_forelegs_splitwishbone_x80_y173_sz98x133.png", (80, 173, 98, 133), B.draw(fore)),
        ("stego_head_x18_y10_sz131x198.png", (18, 10, 131, 198), B.draw(skull, skull_holes)),
        ("stego_hindlegs_x190_y164_sz121x144.png", (190, 164, 121, 144), B.draw(hind)),
        ("stego_spine_with_wishbone_x76_y82_sz326x268.png", (76, 82, 326, 268), B.draw(spine)),
    ]


# ---------------------------------------------------------------- pterosaur (frame 512 x 320, flies left)

def cubic_at(p0, p1, p2, p3, t):
    u = 1 - t
    return tuple(u ** 3 * a + 3 * u * u * t * b + 3 * u * t * t * c + t ** 3 * d for a, b, c, d in zip(p0, p1, p2, p3))


def bulging_edge(p0, p1, p2, p3, count, bulge):
    """A cubic wing edge split into `count` arcs that each bow out by `bulge`: the scalloped trailing edge of a
    membrane stretched between fingers. Returns the path commands after p0, and the points between the arcs."""
    knots = [cubic_at(p0, p1, p2, p3, k / count) for k in range(count + 1)]
    cmds = ""
    for (ax, ay), (bx, by) in zip(knots, knots[1:]):
        dx, dy = bx - ax, by - ay
        ln = (dx * dx + dy * dy) ** 0.5 or 1.0
        cx, cy = (ax + bx) / 2 + dy / ln * bulge, (ay + by) / 2 - dx / ln * bulge
        cmds += f" Q{svg.f(cx)} {svg.f(cy)} {svg.f(bx)} {svg.f(by)}"
    return cmds, knots[1:-1]


def ptero_flesh(p, pose):
    """Frame 2 raises both wings and tucks the feet: a wing beat."""
    lift = -70 * pose
    wing = svg.light(p["body"], 0.25)
    vein = svg.dark(wing, 0.28)
    arm = svg.dark(p["body"], 0.12)
    near_tip = (500, 86 + lift)
    edge, knots = bulging_edge(near_tip, (470, 150), (410, 200), (330, 232), 4, 14)
    near_d = f"M270 140 C330 110 420 80 {near_tip[0]} {near_tip[1]}{edge} C300 240 280 210 270 140 Z"
    near_wing = svg.sticker([svg.path(near_d, wing)], W)
    roots = [cubic_at((270, 140), (330, 110), (420, 80), near_tip, t) for t in (0.38, 0.62, 0.84)]
    roots = [(x, y + 10) for x, y in roots]
    near_wing += "".join(svg.curve(f"M{svg.f(rx)} {svg.f(ry)} Q{svg.f((rx + kx) / 2 + 10)} {svg.f((ry + ky) / 2)} "
                                   f"{svg.f(kx)} {svg.f(ky)}", vein, 4, 0.7) for (rx, ry), (kx, ky) in zip(roots, knots[::-1]))
    near_wing += svg.curve(f"M276 146 C332 120 420 92 {near_tip[0] - 8} {near_tip[1] + 8}", arm, 9)
    far_tip = (10, 150 + lift * 0.8)
    far_edge, far_knots = bulging_edge(far_tip, (60, 180), (150, 196), (240, 192), 3, -12)
    far_wing = svg.sticker([svg.path(f"M250 150 C200 130 100 120 {far_tip[0]} {svg.f(far_tip[1])}{far_edge} Z",
                                     svg.dark(wing, 0.12))], W)
    far_wing += "".join(svg.curve(f"M{svg.f(kx)} {svg.f(ky)} L{svg.f(kx + 20)} {svg.f(ky - 40 - lift * 0.2)}",
                                  svg.dark(wing, 0.35), 4, 0.6) for kx, ky in far_knots)
    far_wing += svg.curve(f"M246 152 C200 134 110 126 {far_tip[0] + 10} {svg.f(far_tip[1] + 2)}", svg.dark(arm, 0.12), 8)
    tuck = 8 * pose
    body = svg.sticker([svg.tube([(236, 140), (266, 168), (300, 200), (328, 226)], [30, 34, 26, 12], p["body"]),
                        svg.tube([(276, 196), (262, 226), (246 + tuck, 240 - 8 * pose)], [11, 9, 8], p["body"]),
                        svg.tube([(300, 204), (300, 230), (292 + tuck, 238 + 6 * pose)], [11, 9, 8], p["body"])], W)
    body += svg.sticker([svg.ellipse(262, 182, 22, 14, p["belly"], ink=False, rot=40)], W)
    body += spots([(282, 168, 0.8), (300, 186, 0.6), (314, 204, 0.45)], p["accent"], 9)
    body += "".join(f'<circle cx="{svg.f(x)}" cy="{svg.f(y)}" r="4" fill="#fff6e0" stroke="{INK}" stroke-width="2"/>'
                    for x, y in ((240 + tuck, 246 - 8 * pose), (288 + tuck, 244 + 6 * pose)))
    head = svg.sticker([
        svg.path("M266 24 C250 40 236 60 226 82 L248 96 C258 70 268 48 266 24 Z", p["accent"]),
        svg.path("M196 64 C220 52 250 66 252 96 C252 118 236 140 214 146 C180 150 130 128 94 112 "
                 "C130 104 166 84 196 64 Z", p["body"]),
    ], W)
    head += svg.curve("M252 44 L240 70 M258 50 L248 78", svg.light(p["accent"], 0.3), 4, 0.8)
    head += svg.sticker([svg.path("M96 112 C130 116 176 134 214 138 C200 148 170 146 94 112 Z", p["belly"], ink=False)], W)
    head += f'<path d="M94 112 C104 108 112 106 120 104 L122 114 C112 114 102 114 94 112 Z" fill="{p["accent"]}" opacity="0.8"/>'
    head += '<ellipse cx="200" cy="76" rx="22" ry="7" fill="#ffffff" opacity="0.3" transform="rotate(-20 200 76)"/>'
    head += svg.eye(216, 92, 19) + svg.curve("M198 68 Q214 60 232 68", INK, 4)
    head += f'<ellipse cx="150" cy="98" rx="5" ry="3" fill="{INK}"/>'
    head += cheek(232, 120, 11) + smile(150, 118, 206, 128, 6 + 4 * pose)
    return far_wing + body + near_wing + head


def ptero_pieces():
    skull = [svg.path("M200 74 C220 66 240 78 240 98 C240 114 228 128 212 132 C180 134 140 120 108 110 "
                      "C140 104 172 88 200 74 Z", B.BONE),
             svg.path("M256 40 C248 56 240 72 234 86 L244 92 C250 74 258 58 256 40 Z", B.BONE)]
    skull_holes = f'<circle cx="216" cy="96" r="12" fill="{B.HOLE}"/><ellipse cx="170" cy="108" rx="14" ry="7" fill="{B.HOLE}"/>'
    left = B.chain([(236, 144), (266, 170), (300, 200), (324, 222)], 8, 22, 0.5)
    left += B.bone((276, 146), (360, 130), 9) + B.bone((360, 130), (490, 92), 6)
    left += [svg.tube([(360, 134), (400, 170), (330, 226)], [4, 4, 4], B.BONE)]
    legs = B.bone((278, 200), (264, 228), 6) + B.bone((300, 206), (300, 232), 6)
    right = B.bone((246, 156), (170, 150), 8) + B.bone((170, 150), (24, 152), 5)
    right += [svg.tube([(170, 154), (120, 176), (60, 170)], [4, 4, 4], B.BONE)]
    return [
        ("ptero_cr_head_x88_y13_sz196x143.png", (88, 13, 196, 143), B.draw(skull, skull_holes)),
        ("ptero_cr_leftarmandspine_x198_y64_sz308x221.png", (198, 64, 308, 221), B.draw(left)),
        ("ptero_cr_legs_x183_y146_sz149x100.png", (183, 146, 149, 100), B.draw(legs)),
        ("ptero_cr_rightarm_x4_y102_sz248x97.png", (4, 102, 248, 97), B.draw(right)),
    ]


# ---------------------------------------------------------------- the two eggs and their babies (frames 512 x 512)

EGG1 = (256, 209, 215, 203)
EGG1_PARTS = [
    ("eggh_z1_x80_y139_sz347x274.png", (80, 139, 347, 274),
     [(80, 340), (85, 290), (105, 240), (135, 250), (165, 206), (200, 222), (232, 176), (262, 190), (304, 150),
      (320, 190), (300, 225), (330, 262), (355, 245), (380, 290), (405, 275), (427, 334), (427, 413), (80, 413)]),
    ("eggh_z2_x285_y60_sz_227x274.png", (285, 60, 227, 274),
     [(300, 95), (352, 66), (385, 88), (413, 62), (413, 60), (512, 60), (512, 334), (427, 334), (405, 275),
      (380, 290), (355, 245), (330, 262), (300, 225), (320, 190), (304, 150), (288, 125)]),
    ("eggh_z3_x62_y0_sz_351x141.png", (62, 0, 351, 141),
     [(62, 0), (413, 0), (413, 62), (385, 88), (352, 66), (300, 95), (265, 72), (230, 106), (195, 80), (160, 112),
      (125, 86), (90, 118), (62, 100)]),
    ("eggh_z4_x0_y42_sz_306x333.png", (0, 42, 306, 333),
     [(0, 42), (62, 42), (62, 100), (90, 118), (125, 86), (160, 112), (195, 80), (230, 106), (265, 72), (300, 95),
      (288, 125), (304, 150), (262, 190), (232, 176), (200, 222), (165, 206), (135, 250), (105, 240), (85, 290),
      (80, 340), (0, 340)]),
]
EGG2 = (230, 268, 200, 228)
EGG2_PARTS = [
    ("eggpieces_1_x84y6_sz270x213.png", (84, 6, 270, 213),
     [(84, 6), (354, 6), (354, 120), (325, 150), (295, 130), (262, 168), (230, 148), (195, 188), (156, 214),
      (130, 180), (105, 195), (84, 165)]),
    ("eggpieces_2_x22y106_sz134x336.png", (22, 106, 134, 336),
     [(22, 106), (84, 106), (84, 165), (105, 195), (130, 180), (156, 214), (120, 260), (135, 300), (100, 330),
      (110, 370), (75, 400), (69, 410), (69, 442), (22, 442)]),
    ("eggpieces_3_x69y208_sz324x297.png", (69, 208, 324, 297),
     [(156, 214), (195, 250), (230, 230), (265, 262), (300, 240), (335, 270), (365, 250), (393, 290), (393, 505),
      (69, 505), (69, 410), (75, 400), (110, 370), (100, 330), (135, 300), (120, 260)]),
    ("eggpieces_4_x156y81_sz282x349.png", (156, 81, 282, 349),
     [(354, 81), (438, 81), (438, 430), (393, 430), (393, 290), (365, 250), (335, 270), (300, 240), (265, 262),
      (230, 230), (195, 250), (156, 214), (195, 188), (230, 148), (262, 168), (295, 130), (325, 150), (354, 120)]),
]


def egg_body(egg, shell, dots, gid):
    cx, cy, rx, ry = egg
    d = (f"M{cx} {cy - ry} C{cx + rx * 0.62} {cy - ry} {cx + rx} {cy - ry * 0.45} {cx + rx} {cy + ry * 0.1} "
         f"C{cx + rx} {cy + ry * 0.62} {cx + rx * 0.58} {cy + ry} {cx} {cy + ry} "
         f"C{cx - rx * 0.58} {cy + ry} {cx - rx} {cy + ry * 0.62} {cx - rx} {cy + ry * 0.1} "
         f"C{cx - rx} {cy - ry * 0.45} {cx - rx * 0.62} {cy - ry} {cx} {cy - ry} Z")
    dot_list = [(cx + rx * u, cy + ry * v, s) for u, v, s in
                ((-0.45, -0.45, 1), (0.3, -0.6, 0.7), (0.55, -0.05, 1.1), (-0.6, 0.2, 0.8), (0.05, 0.15, 0.9),
                 (-0.2, 0.62, 1), (0.45, 0.55, 0.7), (-0.05, -0.25, 0.6))]
    body = (f'<path d="{d}" fill="{shell}" stroke="{INK}" stroke-width="{2 * W}"/>'
            f'<path d="{d}" fill="url(#{gid})"/>' + spots(dot_list, dots, rx * 0.09))
    defs = svg.radial_gradient(gid, [(0, "#ffffff", 0.55), (0.55, "#ffffff", 0), (1, "#7a5a30", 0.18)], 0.38, 0.3, 0.75)
    return body, defs, d


def egg_piece_svg(egg, parts, shell, dots, index, gid):
    """The egg seen through one piece's crack polygon, with the crack drawn along the polygon's edge."""
    body, defs, d = egg_body(egg, shell, dots, gid)
    _, _, poly_pts = parts[index]
    pd = "M" + " L".join(f"{x} {y}" for x, y in poly_pts) + " Z"
    # Cracks stop short of the shell's rim, so the straight piece edges outside the egg never show as ticks.
    cx, cy, rx, ry = egg
    inset = (f"translate({cx} {cy}) scale({svg.f(1 - 12 / rx)} {svg.f(1 - 12 / ry)}) translate({-cx} {-cy})")
    clip = (f'<clipPath id="{gid}c{index}"><path d="{pd}"/></clipPath>'
            f'<clipPath id="{gid}e"><path d="{d}" transform="{inset}"/></clipPath>')
    crack = f'<g clip-path="url(#{gid}e)"><path d="{pd}" fill="none" stroke="{INK}" stroke-width="7" stroke-linejoin="round"/></g>'
    return f'<g clip-path="url(#{gid}c{index})">{body}{crack}</g>', defs + clip


def egg_whole(egg, parts, shell, dots, gid):
    body, defs = "", ""
    for i in range(len(parts)):
        b, d = egg_piece_svg(egg, parts, shell, dots, i, gid)
        body, defs = body + b, defs + d
    return body, defs


EGG1_LOOK = ("#fbf0d4", "#e9c58a", "egga")
EGG2_LOOK = ("#e3f3ea", "#9fd2bb", "eggb")


def baby_flesh(p, pose):
    """A round baby peeking out of the big round egg, its feet poking out below."""
    shell, egg_defs = egg_whole(EGG1, EGG1_PARTS, *EGG1_LOOK)
    feet = svg.sticker([svg.ellipse(190 - 6 * pose, 420 - 8 * pose, 42, 26, p["body"]),
                        svg.ellipse(322 + 6 * pose, 420, 42, 26, p["body"])], W)
    toes = "".join(f'<circle cx="{x}" cy="{y}" r="7" fill="#fff6e0" stroke="{INK}" stroke-width="3"/>'
                   for x, y in ((160 - 6 * pose, 428 - 8 * pose), (180 - 6 * pose, 436 - 8 * pose), (352 + 6 * pose, 428),
                                (332 + 6 * pose, 436)))
    hole = svg.sticker([svg.poly([(110, 150), (150, 120), (190, 140), (230, 105), (270, 135), (312, 108), (352, 140),
                                  (400, 130), (410, 250), (370, 300), (256, 320), (140, 300), (104, 250)], "#4a2f1e")], 3)
    t = rot(-8 * pose, 256, 330)
    head = svg.sticker([svg.ellipse(256, 225, 120 + 4 * pose, 100, p["body"])], W)
    head += svg.sticker([svg.ellipse(256, 268, 82, 42, p["belly"], ink=False)], W)
    head += spots([(200, 160, 1), (300, 150, 0.8), (256, 138, 0.6)], p["accent"], 14)
    head += svg.eye(212, 210, 24, (0.1, 0.1), closed=bool(pose)) + svg.eye(300, 210, 24, (0.1, 0.1), closed=bool(pose))
    head += cheek(180, 252, 16) + cheek(332, 252, 16)
    head += smile(222, 262, 290, 262, 18 + 14 * pose, 6)
    head += f'<circle cx="244" cy="240" r="5" fill="{INK}"/><circle cx="268" cy="240" r="5" fill="{INK}"/>'
    hands = svg.sticker([svg.ellipse(136, 300 - 40 * pose, 30, 24, p["body"]),
                         svg.ellipse(376, 300 - 40 * pose, 30, 24, p["body"])], W)
    rim = svg.sticker([svg.poly([(104, 250), (140, 300), (256, 320), (370, 300), (410, 250), (420, 330), (256, 360),
                                 (96, 330)], EGG1_LOOK[0])], W)
    return feet + toes + shell + hole + f'<g transform="{t}">{head}</g>' + rim + hands, egg_defs


def lower_shell(egg, look, crack_y):
    """The bottom of a hatched egg: the shell below a zigzag crack, its top half gone."""
    body, defs, _ = egg_body(egg, look[0], look[1], look[2] + "t")
    cx, cy, rx, ry = egg
    left, right = cx - rx - 10, cx + rx + 10
    n = 9
    edge = [(left + (right - left) * k / n, crack_y + (22 if k % 2 else -22)) for k in range(n + 1)]
    pts = edge + [(right, cy + ry + 10), (left, cy + ry + 10)]
    pd = "M" + " L".join(f"{svg.f(x)} {svg.f(y)}" for x, y in pts) + " Z"
    clip = f'<clipPath id="{look[2]}h"><path d="{pd}"/></clipPath>'
    rim = svg.line(edge, INK, 2 * W)
    inside = (f'<g clip-path="url(#{look[2]}h)">{body}</g>'
              f'<g clip-path="url(#{look[2]}e2)">{rim}</g>')
    d_egg = egg_body(egg, look[0], look[1], look[2] + "u")[2]
    clip += f'<clipPath id="{look[2]}e2"><path d="{d_egg}"/></clipPath>'
    return inside, defs + clip


def baby_thumb(p):
    """The collection's round baby: hatched, its head up out of the broken shell and both arms waving."""
    shell, defs = lower_shell(EGG1, EGG1_LOOK, 262)
    feet = svg.sticker([svg.ellipse(190, 420, 42, 26, p["body"]), svg.ellipse(322, 420, 42, 26, p["body"])], W)
    head = svg.sticker([svg.ellipse(256, 170, 124, 104, p["body"])], W)
    head += svg.sticker([svg.ellipse(256, 214, 82, 42, p["belly"], ink=False)], W)
    head += spots([(200, 104, 1), (300, 96, 0.8), (256, 84, 0.6)], p["accent"], 14)
    head += svg.eye(212, 156, 24, (0.1, 0.1)) + svg.eye(300, 156, 24, (0.1, 0.1))
    head += cheek(180, 198, 16) + cheek(332, 198, 16) + smile(222, 208, 290, 208, 18, 6)
    arms = svg.sticker([svg.tube([(170, 290), (110, 250), (70, 190)], [26, 22, 20], p["body"]),
                        svg.tube([(342, 290), (402, 250), (442, 190)], [26, 22, 20], p["body"]),
                        svg.ellipse(66, 180, 30, 26, p["body"]), svg.ellipse(446, 180, 30, 26, p["body"])], W)
    return feet + head + shell + arms, defs


def longneck_thumb(p):
    """The collection's long-neck: hatched, its long neck reaching high out of the shell, its tail curling out."""
    shell, defs = lower_shell(EGG2, EGG2_LOOK, 330)
    tail = svg.sticker([svg.tube([(380, 430), (440, 440), (482, 400), (500, 350)], [30, 22, 14, 8], p["body"])], W)
    neck = svg.sticker([svg.tube([(230, 400), (238, 300), (210, 190), (170, 110)], [56, 42, 34, 30], p["body"]),
                        svg.path("M96 96 C96 44 166 28 216 48 C252 64 250 114 216 130 C176 148 96 144 96 96 Z", p["body"])], W)
    neck += svg.sticker([svg.tube([(234, 390), (242, 300), (216, 200)], [30, 24, 18], p["belly"], ink=False)], W)
    neck += spots([(196, 220, 1), (236, 290, 0.9), (180, 160, 0.7)], p["accent"], 12)
    neck += svg.eye(160, 82, 20, (-0.1, 0.1)) + svg.eye(208, 78, 18, (-0.1, 0.1))
    neck += cheek(132, 110, 12) + smile(142, 112, 196, 110, 12)
    return tail + neck + shell, defs


def longneck_flesh(p, pose):
    """A long-neck baby stretching up out of the tall egg, its tail curling out at the side."""
    shell, egg_defs = egg_whole(EGG2, EGG2_PARTS, *EGG2_LOOK)
    tail = svg.sticker([svg.tube([(390, 420), (440, 430), (478, 404 - 30 * pose), (496, 372 - 40 * pose)],
                                 [30, 22, 14, 8], p["body"])], W)
    hole = svg.sticker([svg.poly([(110, 250), (150, 215), (200, 240), (250, 205), (300, 235), (350, 220), (370, 330),
                                  (300, 390), (180, 390), (100, 330)], "#4a2f1e")], 3)
    sway = 10 * pose
    neck = svg.sticker([svg.tube([(230, 380), (238, 300), (226 + sway, 200), (214 + sway * 2, 130)],
                                 [56, 44, 36, 32], p["body"]),
                        svg.path(f"M{150 + sway * 2} 112 C150 60 220 44 270 64 C306 80 304 130 270 146 "
                                 f"C230 164 150 160 {150 + sway * 2} 112 Z", p["body"])], W)
    neck += svg.sticker([svg.tube([(234, 370), (242, 300), (232 + sway, 210)], [30, 24, 20], p["belly"], ink=False)], W)
    neck += spots([(200 + sway, 230, 1), (250 + sway, 180, 0.8), (262, 300, 0.9)], p["accent"], 12)
    neck += svg.eye(214 + sway * 2, 98, 20, (-0.1, 0.1), closed=bool(pose)) + svg.eye(262 + sway * 2, 94, 18, (-0.1, 0.1))
    neck += cheek(186 + sway * 2, 126, 12) + smile(196 + sway * 2, 128, 250 + sway * 2, 126, 12 + 8 * pose)
    hands = svg.sticker([svg.ellipse(150, 330 - 24 * pose, 26, 20, p["body"]),
                         svg.ellipse(318, 330 - 24 * pose, 26, 20, p["body"])], W)
    rim = svg.sticker([svg.poly([(100, 330), (180, 390), (300, 390), (370, 330), (380, 400), (230, 430), (90, 400)],
                                EGG2_LOOK[0])], W)
    return tail + shell + hole + neck + rim + hands, egg_defs


# ---------------------------------------------------------------- the catalogue of kinds and colours

KINDS = {
    "trex": dict(frame=(512, 512), flesh=trex_flesh, pieces=trex_pieces, thumb=(10, 10, 500, 500), strips={
        "t_rex_blue_anim_512_2f.png": pal("#4d90e2", "#cfe6ff", "#2f64b0"),
        "t_rex_green_anim_512_2f.png": pal("#62b74a", "#e4f6c8", "#3d8a2e"),
        "t_rex_orange_anim_512_2f.png": pal("#f28c2e", "#ffe2b5", "#c4601a"),
        "t_rex_purple_small_anim.png": pal("#9b64cc", "#ecdcff", "#6d3ea0"),
    }),
    "stego": dict(frame=(512, 384), flesh=stego_flesh, pieces=stego_pieces, thumb=(10, 0, 420, 420), strips={
        "stego_original_fixed_512x2.png": pal("#7db04e", "#e8f3c6", "#e8883a"),
        "stego_powderrose_fixed_512x2.png": pal("#f0a2b6", "#fde6ec", "#b05a8a"),
        "stego_purple_fixed_512x2.png": pal("#9a6fcf", "#eadcff", "#f2c230"),
        "stego_teal_fixed_512x2.png": pal("#2db3a4", "#d4f5ef", "#f27a4a"),
    }),
    "ptero": dict(frame=(512, 320), flesh=ptero_flesh, pieces=ptero_pieces, thumb=(0, -80, 512, 512), strips={
        "ptero_bluebird_512x2_cr_h.png": pal("#4aa6e8", "#d6efff", "#f5c542"),
        "ptero_canaryyellow_512x2_cr_h.png": pal("#ffcf2e", "#fff4c2", "#ef6a3a"),
        "ptero_greeniebird_512x2_cr_h.png": pal("#68c24a", "#e2f7cf", "#f2a33a"),
        "ptero_orig_512x2_cr_h.png": pal("#d9823e", "#fbe0c2", "#a8492a"),
        "ptero_redbird_512x2_cr_h.png": pal("#e4493c", "#ffd9d2", "#ffd23a"),
    }),
    "baby": dict(frame=(512, 512), flesh=baby_flesh, pieces=None, thumb=(0, 0, 512, 512), thumb_flesh=baby_thumb, strips={
        "babydinoanim_blue.png": pal("#58a6ee", "#d8edff", "#2f70c0"),
        "babydinoanim_green.png": pal("#5cc456", "#dff7d2", "#2f8f3a"),
        "babydinoanim_mossgreen.png": pal("#8c9c3c", "#eef0c8", "#5f6b22"),
        "babydinoanim_original.png": pal("#f2a046", "#ffe6c4", "#c86a22"),
        "babydinoanim_pink.png": pal("#f48fb8", "#ffe2ee", "#c85a8c"),
        "babydinoanim_yellow.png": pal("#ffd642", "#fff6cc", "#e09a1a"),
    }),
    "longneck": dict(frame=(512, 512), flesh=longneck_flesh, pieces=None, thumb=(0, 0, 512, 512),
                     thumb_flesh=longneck_thumb, strips={
        "babylongneckblue_1024.png": pal("#4f9be6", "#d6ecff", "#2c63b0"),
        "babylongneckorange_1024.png": pal("#f38a34", "#ffe1c0", "#c25c1c"),
        "babylongneckoriginal_1024.png": pal("#78c46c", "#e3f6d6", "#3f8f44"),
        "babylongneckpurple_1024.png": pal("#9a68d2", "#ecdeff", "#6a3ca8"),
        "babylongneckred_1024.png": pal("#e4503e", "#ffd8d0", "#a82c22"),
    }),
}


def frame_svg(kind, p, pose):
    out = KINDS[kind]["flesh"](p, pose)
    return out if isinstance(out, tuple) else (out, "")


def strip_draw(kind, p):
    def draw():
        fw = KINDS[kind]["frame"][0]
        a, da = frame_svg(kind, p, 0)
        b, _ = frame_svg(kind, p, 1)
        return a + f'<g transform="translate({fw} 0)">{b}</g>', da
    return draw


def thumb_draw(kind, p):
    """A collection thumbnail: the animal's first frame, or for the hatchlings a picture of their own, so
    every kind has a black shape of its own while it is still missing."""
    def draw():
        own = KINDS[kind].get("thumb_flesh")
        return own(p) if own else frame_svg(kind, p, 0)
    return draw


def egg_piece_draw(egg, parts, look, index):
    def draw():
        return egg_piece_svg(egg, parts, *look[:2], index, look[2])
    return draw


def const_draw(body):
    return lambda: (body, "")


# The sizes the game shows them at. The skeleton and the living animal are drawn at 0.6 of their
# pixels, the animal up to 1.08 times that while it moves; a find held up at the centre has its
# longer side at two thirds of the screen's short side (240 units on a tablet); a thumbnail is
# 64 units square.
SHOW_SCALE = 0.6
LIVELY = 1.08
HELD_PX = 360 / 1.5 * DENSEST
STRIP_VARIANTS = variants_for(SHOW_SCALE * LIVELY * DENSEST)
THUMB_VARIANTS = variants_for(64 * DENSEST / 128)


def piece_variants(w, h):
    return variants_for(max(HELD_PX / max(w, h), SHOW_SCALE * DENSEST))


def assets():
    out = []
    for kind, k in KINDS.items():
        fw, fh = k["frame"]
        for name, p in k["strips"].items():
            out.append(Asset(f"Resource/gfx/{name}", 2 * fw, fh, strip_draw(kind, p), variants=STRIP_VARIANTS))
            out.append(Asset(f"Resource/gfx/dinothumbs/thumb_{name}", 128, 128, thumb_draw(kind, p), view=k["thumb"],
                             variants=THUMB_VARIANTS))
        if k["pieces"]:
            for name, (x, y, w, h), body in k["pieces"]():
                out.append(Asset(f"Resource/gfx/{name}", w, h, const_draw(body), variants=piece_variants(w, h),
                                 view=(x, y, w, h)))
    for egg, parts, look in ((EGG1, EGG1_PARTS, EGG1_LOOK), (EGG2, EGG2_PARTS, EGG2_LOOK)):
        for i, (name, (x, y, w, h), _) in enumerate(parts):
            out.append(Asset(f"Resource/gfx/{name}", w, h, egg_piece_draw(egg, parts, look, i),
                             variants=piece_variants(w, h), view=(x, y, w, h)))
    return out
