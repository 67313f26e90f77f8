#pragma once

#include <QString>

struct GenerationContext;
struct ProjectSnapshot;

// `GeraCommonASP`: common.asp (connection, common routines, security check,
// mail helpers) and global.asp of a classic site, directly in R. Write
// errors are not caught: GenerationError ends the command.
class CommonAspWriter
{
  public:
    explicit CommonAspWriter(GenerationContext &context);

    void GeraCommonASP();

    static QString commonText(const ProjectSnapshot &project);
    static QString globalText(const ProjectSnapshot &project);

  private:
    GenerationContext &m_context;
};
