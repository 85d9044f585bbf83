// An operator without its right-hand side.
var list = [];
return list.length +;
