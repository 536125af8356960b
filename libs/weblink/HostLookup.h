#pragma once
#include <chrono>
#include <string>

#include <netinet/in.h>

namespace vh::weblink {

// A lookup of a host's IPv4 address that may block for as long as the name service takes.
using BlockingLookup = bool (*)(const std::string &host, in_addr &address);

// The system's name service (getaddrinfo).
bool SystemLookup(const std::string &host, in_addr &address);

// A dotted address as it is; a name through lookup, given up at the deadline. The lookup cannot
// be interrupted, so it runs in a thread of its own: one that outlasts the deadline is left to
// finish and free what it shares with the caller.
bool ResolveHost(const std::string &host, in_addr &address, std::chrono::steady_clock::time_point deadline,
                 BlockingLookup lookup = SystemLookup);

} // namespace vh::weblink
