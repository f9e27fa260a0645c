#!/usr/bin/env python3
"""Writes the effect prefabs: muzzle flash, impact dust, blood, the
artillery burst and the drifting smoke. Soft discs that face the camera;
flashes and fire add their light (additive), smoke and dust cover what is
behind them. Edit and run again: python3 tools/scenes/effects.py
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from kit import obj, write_json  # noqa: E402


def effect(**fields):
    c = {"type": "ParticleEffect", "shape": "Quad"}
    c.update(fields)
    return c


def muzzle_flash():
    return obj("MuzzleFlash", [
        effect(lifetime=0.07, startSize=0.45, endSize=0.2, startColor=[1, 0.85, 0.45, 1], endColor=[1, 0.5, 0.1, 0],
               count=3, spread=0.06, additive=True, destroyOnEnd=True)],
        [obj("Wisp", [effect(lifetime=1.2, startSize=0.15, endSize=0.9, startColor=[0.7, 0.68, 0.64, 0.5],
                             endColor=[0.75, 0.74, 0.72, 0], count=3, spread=0.08, rise=0.35, burst=0.15,
                             destroyOnEnd=True)])])


def impact_dust():
    return obj("ImpactDust", [
        effect(lifetime=1.1, startSize=0.12, endSize=0.7, startColor=[0.55, 0.48, 0.38, 0.85],
               endColor=[0.6, 0.56, 0.5, 0], count=8, spread=0.12, rise=0.3, burst=0.7)])


def impact_blood():
    return obj("ImpactBlood", [
        effect(lifetime=0.5, startSize=0.09, endSize=0.22, startColor=[0.55, 0.03, 0.02, 1],
               endColor=[0.3, 0.01, 0.01, 0], count=10, spread=0.1, burst=1.4, gravity=5.0)],
        [obj("Mist", [effect(lifetime=0.35, startSize=0.15, endSize=0.55, startColor=[0.6, 0.06, 0.04, 0.5],
                             endColor=[0.4, 0.02, 0.02, 0], count=3, spread=0.05, burst=0.3)])])


def bomb_smoke():
    """The smoke is on the root and lasts longest: when it ends the whole
    burst goes with it."""
    return obj("BombSmoke", [
        {"type": "AudioSource", "clip": "explosion", "volume": 0.9, "spatial": True, "playOnAwake": True,
         "minDistance": 10, "maxDistance": 400},
        effect(lifetime=4, startSize=1.5, endSize=7, startColor=[0.22, 0.2, 0.18, 0.9], endColor=[0.5, 0.49, 0.47, 0],
               count=8, spread=1.6, rise=0.9, burst=0.6, destroyOnEnd=True)], [
        obj("Blast", [effect(lifetime=0.5, startSize=1.0, endSize=5.0, startColor=[1, 0.72, 0.3, 1],
                             endColor=[0.9, 0.3, 0.05, 0], count=5, spread=0.8, burst=2.0, additive=True,
                             destroyOnEnd=True)]),
        obj("Debris", [effect(lifetime=1.2, startSize=0.3, endSize=0.6, startColor=[0.3, 0.25, 0.2, 1],
                              endColor=[0.35, 0.3, 0.25, 0], count=10, spread=0.5, burst=6.0, gravity=9.0,
                              destroyOnEnd=True)]),
    ])


def fog_smoke():
    return obj("FogSmoke", [
        effect(lifetime=8, startSize=3, endSize=12, startColor=[0.75, 0.76, 0.74, 0.7], endColor=[0.8, 0.8, 0.8, 0],
               count=12, spread=5, rise=0.2, burst=0.3)])


def smoke_column():
    """A burning ruin's smoke, rising for as long as it is there."""
    return obj("SmokeColumn", [
        effect(lifetime=6, startSize=1.2, endSize=6, startColor=[0.18, 0.17, 0.16, 0.8],
               endColor=[0.45, 0.45, 0.46, 0], count=10, spread=0.9, rise=1.6, burst=0.25, loop=True)],
        [obj("Embers", [effect(lifetime=0.8, startSize=0.5, endSize=0.9, startColor=[1, 0.55, 0.2, 0.8],
                               endColor=[1, 0.3, 0.05, 0], count=4, spread=0.4, rise=0.6, additive=True,
                               loop=True)])])


EFFECTS = {
    "MuzzleFlash": muzzle_flash,
    "ImpactDust": impact_dust,
    "ImpactBlood": impact_blood,
    "BombSmoke": bomb_smoke,
    "FogSmoke": fog_smoke,
    "SmokeColumn": smoke_column,
}


def main():
    for name, make in EFFECTS.items():
        write_json("prefabs/%s.prefab.json" % name, {"object": make()})


if __name__ == "__main__":
    main()
