#pragma once
#include <functional>

// SIGTERM reaches a program as one call on its event loop. The database client catches SIGTERM
// itself and would cut every connection while the program runs on: its shutdown callback refuses
// that shutdown and hands the signal on here instead, and an engine shutting down for another
// reason is told the same way. The bytes of one signal come as one call, on the event loop.
namespace vh::db {

// Sets the call; the first call installs the watch. Needs the application object.
void watchTermination(std::function<void()> onTerminate);

} // namespace vh::db
