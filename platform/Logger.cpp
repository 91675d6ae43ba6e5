/*
 * Builds the game's log lines and writes them to the engine's log. Info and Error pass the
 * caller's source location to Format, which has SplitFunctionName cut the signature into class and
 * method, and Emit writes the result. No state is kept between calls.
 */
#include "platform/Logger.h"

#include <cstdio>

#include "engine/Runtime.h"

namespace TROX {

namespace {

// Without a current runtime there is no engine log to write to, so the line goes to stderr, where
// both levels look alike.
void Emit(bool error, const std::string& line) {
    if (engine::Runtime* runtime = engine::Runtime::CurrentOrNull()) {
        runtime->GetLog().Write(error ? engine::Log::Level::Error : engine::Log::Level::Info, line);
    } else {
        std::fprintf(stderr, "%s\n", line.c_str());
    }
}

}  // namespace

void Logger::SplitFunctionName(std::string_view signature, std::string& className,
                               std::string& methodName) {
    // e.g. "void GAME::GameManager::InitData()" or "static bool
    // TROX::Common::IsEndTimeDelayInter()"
    std::string_view name = signature.substr(0, signature.find('('));
    // The scan runs backwards, so '>' enters an argument list and '<' leaves it. In "void Box<int,
    // long>::Put" the space after the comma is at depth 1 and is passed over; the one after "void"
    // ends the scan.
    int depth = 0;  // skip template arguments while looking for the start of the qualified name
    // Stays 0 when there is no return type, as for a constructor, and the whole text is the name.
    std::size_t start = 0;
    for (std::size_t i = name.size(); i-- > 0;) {
        const char c = name[i];
        if (c == '>')
            ++depth;
        else if (c == '<')
            --depth;
        else if (c == ' ' && depth == 0) {
            start = i + 1;
            break;
        }
    }
    name = name.substr(start);
    // The last "::" outside template arguments splits the scope from the method.
    auto lastScope = [](std::string_view text) {
        int level = 0;
        // Stops at index 1 so that text[i - 1] exists. The result is the position of the first of
        // the two colons, hence the + 2 where it is used.
        for (std::size_t i = text.size(); i-- > 1;) {
            if (text[i] == '>')
                ++level;
            else if (text[i] == '<')
                --level;
            else if (level == 0 && text[i] == ':' && text[i - 1] == ':')
                return i - 1;
        }
        return std::string_view::npos;
    };
    const auto last = lastScope(name);
    if (last == std::string_view::npos) {
        className = "Unknown Class";
        methodName = std::string(name);
        return;
    }
    methodName = std::string(name.substr(last + 2));
    const std::string_view scope = name.substr(0, last);
    const auto previous = lastScope(scope);
    const std::string_view owner =
        previous == std::string_view::npos ? scope : scope.substr(previous + 2);
    // A free function in a namespace has no class: namespaces are all upper case here.
    const bool isNamespace = owner == "GAME" || owner == "TROX" || owner == "engine";
    // "GAME::GameManager::InitData" gives GameManager and InitData, whereas "TROX::Run" has the
    // owner TROX and gives "Unknown Class" and Run.
    className = isNamespace ? "Unknown Class" : std::string(owner);
}

std::string Logger::Format(std::string_view message, const std::source_location& where) {
    std::string className, methodName;
    // The location has to be the one handed in; taking current() here would name this method
    // instead of the caller.
    SplitFunctionName(where.function_name(), className, methodName);
    return "TROX -----> [" + className + "] [" + methodName + "] [Line " +
           std::to_string(where.line()) + "] " + std::string(message);
}

void Logger::Info(std::string_view message, std::source_location where) {
    Emit(false, Format(message, where));
}

void Logger::Error(std::string_view message, std::source_location where) {
    Emit(true, Format(message, where));
}

}  // namespace TROX
