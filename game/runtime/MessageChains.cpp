/*
 * Turns the refusals and failures of listener chains into error lines through Logger. These
 * functions are kept out of the chain template, which decides what went wrong and passes the
 * centre's name, the message name and the counts.
 */
#include "game/runtime/MessageChains.h"

#include <exception>
#include <string>

#include "game/runtime/Logger.h"

namespace Korvane::detail {

void ReportEmptyListener(std::string_view owner, std::string_view name) {
    Logger::LogError("{0}.AddListener: an empty listener for \"{1}\" is refused.", std::string(owner), std::string(name));
}

void ReportRefusedListener(std::string_view owner, std::string_view name, std::size_t arity) {
    Logger::LogError("{0}.AddListener: the listeners of \"{1}\" take {2} parameter(s) of other kinds; "
                     "a listener of another parameter list is refused.",
                     std::string(owner), std::string(name), arity);
}

void ReportArgumentCount(std::string_view owner, std::string_view name, std::size_t given, std::size_t arity) {
    Logger::LogError("{0}.Broadcast \"{1}\": args error! {2} argument(s) given, the listeners take {3}; nobody is called.",
                     std::string(owner), std::string(name), given, arity);
}

void ReportFailedListener(std::string_view owner, std::string_view name, std::size_t index) {
    try {
        // Rethrows the exception the caller is handling to learn its type; with none being
        // handled, this would end the program. The index counts the listeners that had already
        // returned, so a failure in the third one is reported as 2.
        throw;
    } catch (const std::exception& failure) {
        Logger::LogError("{0}.Broadcast \"{1}\": listener {2} failed: {3}", std::string(owner), std::string(name), index,
                         std::string(failure.what()));
    } catch (...) {
        Logger::LogError("{0}.Broadcast \"{1}\": listener {2} failed with an unknown error", std::string(owner),
                         std::string(name), index);
    }
}

}  // namespace Korvane::detail
