// Box2D times every step, every island's solver phases and every time-of-impact pass for b2World's
// profile, which nothing here reads; each reading is a clock call (on Linux 5 % of a seek's time). These
// definitions take the place of the library's own clock, so the profile reads zero. Programs link the
// engine whole, so they stand before the library's in both the shared and the static link.
#include <box2d/b2_timer.h>

b2Timer::b2Timer() {}
void b2Timer::Reset() {}
float b2Timer::GetMilliseconds() const { return 0.0f; }
