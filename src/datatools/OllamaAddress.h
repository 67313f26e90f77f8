#pragma once

#include <QProcessEnvironment>
#include <QString>

// Where the local model service answers: the Ollama port of this machine,
// unless PALOMIR_OLLAMA_URL names another address (a service on another
// machine of the network, or a test's stand-in).
namespace OllamaAddress {

inline constexpr const char *environmentVariable = "PALOMIR_OLLAMA_URL";
inline constexpr const char *defaultAddress = "http://127.0.0.1:11434";

// The base address without a trailing slash.
QString resolve(const QProcessEnvironment &environment = QProcessEnvironment::systemEnvironment());

} // namespace OllamaAddress
