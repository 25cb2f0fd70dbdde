#!/usr/bin/env python3
"""Writes data/tween_preset.asset.json: the tweener's 25 ease curves, sampled from the standard
easing equations as Hermite keys [time, value, inTangent, outTangent]. Kinks (the bounces) get a
key of their own with one-sided tangents, so the curves follow the equations closely. With --check it
writes nothing and exits 1 when the file differs from what it would write."""
import json
import math
import os
import sys

C1 = 1.70158
C2 = C1 * 1.525
C3 = C1 + 1
C4 = 2 * math.pi / 3
C5 = 2 * math.pi / 4.5


def out_bounce(x):
    n1, d1 = 7.5625, 2.75
    if x < 1 / d1:
        return n1 * x * x
    if x < 2 / d1:
        x -= 1.5 / d1
        return n1 * x * x + 0.75
    if x < 2.5 / d1:
        x -= 2.25 / d1
        return n1 * x * x + 0.9375
    x -= 2.625 / d1
    return n1 * x * x + 0.984375


EASES = [
    ("Linear", lambda x: x, []),
    ("InSine", lambda x: 1 - math.cos(x * math.pi / 2), []),
    ("OutSine", lambda x: math.sin(x * math.pi / 2), []),
    ("InOutSine", lambda x: -(math.cos(math.pi * x) - 1) / 2, []),
    ("InQuad", lambda x: x * x, []),
    ("OutQuad", lambda x: 1 - (1 - x) ** 2, []),
    ("InOutQuad", lambda x: 2 * x * x if x < 0.5 else 1 - (-2 * x + 2) ** 2 / 2, [0.5]),
    ("InCubic", lambda x: x ** 3, []),
    ("OutCubic", lambda x: 1 - (1 - x) ** 3, []),
    ("InOutCubic", lambda x: 4 * x ** 3 if x < 0.5 else 1 - (-2 * x + 2) ** 3 / 2, [0.5]),
    ("InQuart", lambda x: x ** 4, []),
    ("OutQuart", lambda x: 1 - (1 - x) ** 4, []),
    ("InOutQuart", lambda x: 8 * x ** 4 if x < 0.5 else 1 - (-2 * x + 2) ** 4 / 2, [0.5]),
    ("InQuint", lambda x: x ** 5, []),
    ("OutQuint", lambda x: 1 - (1 - x) ** 5, []),
    ("InOutQuint", lambda x: 16 * x ** 5 if x < 0.5 else 1 - (-2 * x + 2) ** 5 / 2, [0.5]),
    ("InBack", lambda x: C3 * x ** 3 - C1 * x ** 2, []),
    ("OutBack", lambda x: 1 + C3 * (x - 1) ** 3 + C1 * (x - 1) ** 2, []),
    ("InOutBack", lambda x: ((2 * x) ** 2 * ((C2 + 1) * 2 * x - C2)) / 2 if x < 0.5
     else ((2 * x - 2) ** 2 * ((C2 + 1) * (x * 2 - 2) + C2) + 2) / 2, [0.5]),
    ("InElastic", lambda x: 0.0 if x <= 0 else 1.0 if x >= 1 else -(2 ** (10 * x - 10)) * math.sin((x * 10 - 10.75) * C4), []),
    ("OutElastic", lambda x: 0.0 if x <= 0 else 1.0 if x >= 1 else 2 ** (-10 * x) * math.sin((x * 10 - 0.75) * C4) + 1, []),
    ("InOutElastic", lambda x: 0.0 if x <= 0 else 1.0 if x >= 1 else
     -(2 ** (20 * x - 10) * math.sin((20 * x - 11.125) * C5)) / 2 if x < 0.5
     else (2 ** (-20 * x + 10) * math.sin((20 * x - 11.125) * C5)) / 2 + 1, [0.5]),
    ("InBounce", lambda x: 1 - out_bounce(1 - x), [1 - 1 / 2.75, 1 - 2 / 2.75, 1 - 2.5 / 2.75]),
    ("OutBounce", out_bounce, [1 / 2.75, 2 / 2.75, 2.5 / 2.75]),
    ("InOutBounce", lambda x: (1 - out_bounce(1 - 2 * x)) / 2 if x < 0.5 else (1 + out_bounce(2 * x - 1)) / 2,
     [0.5] + [(1 - k / 2.75) / 2 for k in (1, 2, 2.5)] + [(1 + k / 2.75) / 2 for k in (1, 2, 2.5)]),
]

H = 1e-6


def keys_for(name, f, kinks):
    samples = 80 if ("Elastic" in name or "Bounce" in name) else 16
    times = sorted(set([i / samples for i in range(samples + 1)] + kinks))
    keys = []
    for t in times:
        left = (f(t) - f(max(0.0, t - H))) / H if t > 0 else (f(t + H) - f(t)) / H
        right = (f(min(1.0, t + H)) - f(t)) / H if t < 1 else left
        value = f(t)
        keys.append([round(t, 6), round(value, 6), round(left, 5), round(right, 5)])
    keys[0][1] = 0.0
    keys[-1][1] = 1.0
    return keys


def main():
    root = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "data")
    easings = [{"name": name, "ease": name, "curve": {"keys": keys_for(name, f, kinks)}} for name, f, kinks in EASES]
    document = {"type": "KelTweenPreset", "fields": {"easings": easings}}
    path = os.path.join(root, "tween_preset.asset.json")
    text = json.dumps(document, separators=(",", ":")) + "\n"
    if "--check" in sys.argv[1:]:
        with open(path, encoding="utf-8") as current:
            if current.read() != text:
                sys.exit(f"{os.path.relpath(path)}: differs from the easing equations; run tools/make_tween_preset.py")
        return
    with open(path, "w", encoding="utf-8") as out:
        out.write(text)
    print("wrote", os.path.relpath(path), file=sys.stderr)


if __name__ == "__main__":
    main()
