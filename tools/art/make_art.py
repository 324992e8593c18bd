#!/usr/bin/env python3
"""Regenerates all the art: environments, then the chooser thumbnails drawn from them, then the screen art."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import gen_env  # noqa: E402
import gen_replay_ui  # noqa: E402
import gen_settings_ui  # noqa: E402
import gen_ui  # noqa: E402
import thumbs  # noqa: E402

if __name__ == "__main__":
    gen_env.main()
    thumbs.main()
    gen_ui.main()
    gen_settings_ui.main()
    gen_replay_ui.main()
