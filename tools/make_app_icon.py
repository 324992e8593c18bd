#!/usr/bin/env python3
"""Builds the desktop icon from the game's own wordmark: its "W" on the home screen's dark panel colour."""
import re
import sys
from pathlib import Path

root = Path(__file__).resolve().parent.parent
wordmark = (root / "content/UI/Art/Logo/wordmark.svg").read_text()
first_letter = re.search(r"<g [^>]*>.*?</g>", wordmark, re.S).group(0)
out = f"""<svg xmlns="http://www.w3.org/2000/svg" width="256" height="256" viewBox="0 0 256 256">
  <rect x="8" y="8" width="240" height="240" rx="44" fill="#F2B134" stroke="#1E1B2E" stroke-width="10"/>
  <g transform="translate(-6 -2) scale(0.9) translate(-8 20)">{first_letter}</g>
</svg>
"""
(root / "packaging/wreckfall.svg").write_text(out)
print("wrote packaging/wreckfall.svg", file=sys.stderr)
