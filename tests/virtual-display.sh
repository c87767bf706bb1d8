#!/bin/sh
# Runs a test binary; given --virtual-display (a window test), inside a virtual X display, so no
# test window ever opens on a developer's desktop. make test starts one display for the whole
# run and says so in MEGA_VIRTUAL_DISPLAY.
window=""
for arg do
  shift
  if [ "$arg" = "--virtual-display" ]; then window=1; else set -- "$@" "$arg"; fi
done
if [ -z "$window" ] || [ -n "$MEGA_VIRTUAL_DISPLAY" ]; then exec "$@"; fi
if command -v xvfb-run >/dev/null 2>&1; then
  exec env -u WAYLAND_DISPLAY MEGA_VIRTUAL_DISPLAY=1 xvfb-run -a -s "-screen 0 720x1280x24" "$@"
fi
# No virtual display here: the window tests skip themselves rather than open on the desktop.
exec env -u DISPLAY -u WAYLAND_DISPLAY "$@"
