#!/usr/bin/env python3
"""A Secret Service that takes its name on the session bus and never answers a call: the
client's calls must end at their own deadline. Says "ready" once the name is its own."""
import dbus
import dbus.mainloop.glib
import dbus.service
from gi.repository import GLib

dbus.mainloop.glib.DBusGMainLoop(set_as_default=True)
bus = dbus.SessionBus()


class Silent(dbus.service.Object):
    @dbus.service.method("org.freedesktop.DBus.Properties", in_signature="s", out_signature="a{sv}",
                         async_callbacks=("ok", "error"))
    def GetAll(self, interface, ok, error):
        pass

    @dbus.service.method("org.freedesktop.Secret.Service", in_signature="sv", out_signature="vo",
                         async_callbacks=("ok", "error"))
    def OpenSession(self, algorithm, value, ok, error):
        pass


name = dbus.service.BusName("org.freedesktop.secrets", bus)
service = Silent(bus, "/org/freedesktop/secrets")
print("ready", flush=True)
GLib.MainLoop().run()
