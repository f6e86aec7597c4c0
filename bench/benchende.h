#pragma once
// The end of a benchmark that stops early: what it must still do before it
// ends (remove what it made on a server) runs first, also when a set-up step
// or the check of the measured work ends the program with std::exit, which
// unwinds no stack and so runs no destructor.

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <utility>
#include <vector>

namespace benchende_intern {

struct Arbeit {
    const void* von;
    std::function<void()> tun;
};

inline std::vector<Arbeit>& arbeiten()
{
    static std::vector<Arbeit> liste;
    return liste;
}

} // namespace benchende_intern

// Work to do when the program ends early, under the owner's key; the newest first.
inline void BenchEndarbeitEintragen(const void* von, std::function<void()> tun)
{
    benchende_intern::arbeiten().push_back({von, std::move(tun)});
}

// The owner's work is done (or no longer needed).
inline void BenchEndarbeitAustragen(const void* von)
{
    auto& l = benchende_intern::arbeiten();
    for (auto it = l.begin(); it != l.end();)
        it = it->von == von ? l.erase(it) : it + 1;
}

// Runs the work left, newest first, and ends the program with the code.
[[noreturn]] inline void BenchBeenden(int code)
{
    std::fflush(stdout);
    auto& l = benchende_intern::arbeiten();
    while (!l.empty()) {
        benchende_intern::Arbeit a = std::move(l.back());
        l.pop_back();
        a.tun();
    }
    std::fflush(stdout);
    std::fflush(stderr);
    std::exit(code);
}
