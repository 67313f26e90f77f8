#pragma once

#include <QString>

struct GenerationContext;
class PageSnapshot;

// Writes the generated files of one page into its page folder (created one
// level deep when missing), lower-cased, in the project's encoding without a
// byte-order mark, and puts a main file's text into the "Saida" view.
class PageFileWriter
{
  public:
    PageFileWriter(GenerationContext &context, const PageSnapshot &page);

    // fileName is the name inside the page folder. False when the file could
    // not be written (failureMessage has been shown).
    bool write(const QString &fileName, const QString &text, const QString &failureMessage);
    // The same, and the text goes to the "Saida" view.
    bool writeMain(const QString &fileName, const QString &text, const QString &failureMessage);

  private:
    GenerationContext &m_context;
    const PageSnapshot &m_page;
    bool m_folderChecked = false;
};
