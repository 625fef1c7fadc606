# SPDX-FileCopyrightText: 2026 the authors of netta, as its version history names them
# SPDX-License-Identifier: GPL-2.0-or-later
"""An IBus input method for the tests: each digit key commits its full-width digit, as a
Japanese input method in full-width mode does, and the committed text is appended to the file
named by $COMMITTED. Prints "ready" once it is the active engine."""
import os
import sys

import gi

gi.require_version("IBus", "1.0")
from gi.repository import GLib, GObject, IBus  # noqa: E402


class FullWidthDigits(IBus.Engine):
    __gtype_name__ = "FullWidthDigits"

    def do_process_key_event(self, keyval, keycode, state):
        if state & IBus.ModifierType.RELEASE_MASK or not 0x30 <= keyval <= 0x39:
            return False
        text = chr(0xFF10 + keyval - 0x30)
        self.commit_text(IBus.Text.new_from_string(text))
        with open(os.environ["COMMITTED"], "a", encoding="utf-8") as committed:
            committed.write(text)
        return True


IBus.init()
bus = IBus.Bus()
if not bus.is_connected():
    sys.exit("no IBus daemon")
factory = IBus.Factory.new(bus.get_connection())
factory.add_engine("fullwidth-digits", GObject.type_from_name("FullWidthDigits"))
component = IBus.Component.new("org.netta.test.FullWidthDigits", "test", "1", "GPL", "netta",
                               "", "", "")
component.add_engine(IBus.EngineDesc.new("fullwidth-digits", "Full-width digits", "test", "ja",
                                         "GPL", "netta", "", "us"))
bus.register_component(component)


loop = GLib.MainLoop()


def activated(bus, result):
    if bus.set_global_engine_async_finish(result):
        print("ready", flush=True)
    else:
        print("the engine could not be made active", file=sys.stderr)
        loop.quit()


# Asynchronous: the daemon asks this very process for the engine before it answers.
bus.set_global_engine_async("fullwidth-digits", -1, None, activated)
loop.run()
