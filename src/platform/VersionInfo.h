#pragma once

#include <QString>

// The program's version text: "Palomir-" followed by the build's version.
// It is stamped into VERSAO columns and signs every generated file.
namespace VersionInfo {
QString buildVersion();
QString versionText();
}
