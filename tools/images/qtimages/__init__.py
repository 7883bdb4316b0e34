"""Drawings of every picture in Quarrytale, written as SVG and rasterised by the build."""
