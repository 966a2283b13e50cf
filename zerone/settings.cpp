#include "zerone/settings.h"

namespace zerone {

int Verbosity = 0;
int SchrodingerLevel = 0;

}  // namespace zerone
