// A body returns and awaits at its top level, which a whole script may not.
var value = await Promise.resolve(1);
return value;
