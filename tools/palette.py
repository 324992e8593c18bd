"""The one palette of the game (docs/look.md). Other colours are these mixed with Ink or Paper."""
INK = "#1E1B2E"
PAPER = "#F4EEDC"
NIGHT_PANEL = "#2E294E"
TEAL = "#1B998B"
GOLD = "#F6C90E"
ORANGE = "#F49D37"
RED = "#D7263D"
SKY = "#7EC8E3"
HAZE = "#FDE9C4"
GRASS = "#7CB342"
DIRT = "#8B5E3C"
STEEL = "#8D99AE"
SNOW = "#E8F1F8"
LAVA = "#FF5A1F"
FOREST = "#2D6A4F"
NIGHT_SKY = "#1B1F3B"

# The colour-blind-safe set (the player's "Colour-safe HUD" switch). Blue against orange-yellow stays apart
# under red-green colour vision (protan, deutan) and the four also differ in lightness, which carries them
# through blue-yellow colour vision (tritan); they take the places of Teal, Orange, Red and the meter's steps.
SAFE_BLUE = "#0B5394"       # "go", the meter's weak end (Teal's place)
SAFE_SKY = "#73C8F2"        # secondary buttons (Orange's place)
SAFE_YELLOW = "#F4E04D"     # the meter's third step
SAFE_VERMILION = "#C9500A"  # danger, stop, the meter's strong end (Red's place)
