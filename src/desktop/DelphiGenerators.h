#pragma once

class GeneratorRegistry;
struct GenerationContext;

// `GeraMenuDELPHI`: the project-level files of a desktop project, in this
// order: the program file (with config.ini and Global.pas when missing), the
// main form, its unit, and the data module's unit and form.
void GeraMenuDELPHI(GenerationContext &context);

// Adds the desktop generators (menu, data module, page unit and form).
void registerDesktopGenerators(GeneratorRegistry &registry);
