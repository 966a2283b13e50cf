#include "zerone/settings.h"

namespace zerone {

std::atomic<int> Verbosity{0};
std::atomic<int> SchrodingerLevel{0};

}  // namespace zerone
