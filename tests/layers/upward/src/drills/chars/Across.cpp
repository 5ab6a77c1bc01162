// A drill of one group that includes another group: the check must refuse it.
#include "drills/words/FormCi.h"
