// The way back to the reading plan from the home button: the plan screens are not built on the
// desktop, so it goes where a page's plan button goes.

#include "reading/RizezivorViewController.h"

namespace app {

void RizezivorViewController::viewPlan() { planButtonPressed(); }

}  // namespace app
