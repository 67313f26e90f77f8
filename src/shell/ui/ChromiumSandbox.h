#pragma once

#include <QByteArray>

// Chromium, under Qt WebEngine, refuses to start as root inside its
// sandbox. A designer run as root (a container, a build machine) gets
// --no-sandbox added to the engine's switches; anybody else keeps the
// sandbox.
namespace ChromiumSandbox {

// The switches (QTWEBENGINE_CHROMIUM_FLAGS) for a process of that user.
QByteArray switchesFor(const QByteArray &current, bool root);

// Sets the switches of this process; before the engine starts.
void applyToThisProcess();

} // namespace ChromiumSandbox
