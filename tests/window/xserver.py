"""An X server of its own for a window test, on the first free display number."""
import os
import subprocess


def start_xvfb(width, height):
    """Xvfb with one 24-bit screen of the given size: (the server's process, its display name).
    Xvfb picks the display number itself and writes it to the pipe once it accepts clients."""
    read_end, write_end = os.pipe()
    server = subprocess.Popen(
        ["Xvfb", "-displayfd", str(write_end), "-screen", "0", f"{width}x{height}x24", "-nolisten", "tcp"],
        pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write_end)
    with os.fdopen(read_end) as pipe:
        return server, ":" + pipe.readline().strip()
