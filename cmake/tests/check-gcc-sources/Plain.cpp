// The check's own fixture: a source without any of the forms the check looks for, which it
// leaves unread (its unused parameter would warn if GCC read it).
int plain(int unused) { return 0; }
