#include "rizezivor/parser/usx/UsxChapter.h"
