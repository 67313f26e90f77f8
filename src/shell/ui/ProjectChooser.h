#pragma once

// The project list offered by "Abrir Projeto" is the wizard's TListaProjetos;
// this name stays until the main window names it directly.
#include "wizards/ui/TListaProjetos.h"

using ProjectChooser = TListaProjetos;
