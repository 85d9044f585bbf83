# Sourced by the scripts that trace the Release program's start (startup-order, lookup-order):
# makes in $WORK the sample publication as the start-up benchmark runs it, and the environment
# for the program. The assets are copies, not links (the app takes no asset that is a link, and
# would refuse the fonts), and the definition asks for no splash wait under both of its names
# (the app's own is "splash-screen-duration-ios"). Data folders are private to $WORK.
mkdir -p "$WORK/bundle/assets"
for entry in "$PWD"/samples/web/*; do
  [[ "$(basename "$entry")" == Config.xml ]] || cp -r "$entry" "$WORK/bundle/assets/"
done
sed -E 's|<feature name="splash-screen-duration(-ios)?" value="[0-9]+"/>|<feature name="splash-screen-duration" value="0"/><feature name="splash-screen-duration-ios" value="0"/>|g' \
  samples/web/Config.xml >"$WORK/bundle/assets/Config.xml"
export XDG_DATA_HOME="$WORK/data" XDG_CONFIG_HOME="$WORK/config" XDG_CACHE_HOME="$WORK/cache"
export GDK_DEBUG=${GDK_DEBUG-gl-disable}
if ! bwrap --ro-bind / / --unshare-all true >/dev/null 2>&1; then export WEBKIT_DISABLE_SANDBOX_THIS_IS_DANGEROUS=1; fi
