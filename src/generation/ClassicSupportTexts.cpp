/*
 * Shows each classic support template in its preview tab and writes the ones that have a target
 * file into the classic folder, one pass over a fixed table doing both in table order.
 */
#include "generation/ClassicSupportTexts.h"

#include "generation/GenerationContext.h"
#include "generation/GenerationSurface.h"
#include "generation/SiteTemplates.h"
#include "generation/TextLines.h"

ClassicSupportTexts::ClassicSupportTexts(GenerationContext &context) : m_context(context) {}

void ClassicSupportTexts::showAndWrite()
{
    // One row per text: the preview tab caption, the SiteTemplates name it is read from, and the
    // output file. A caption may differ from the template name.
    struct Preview
    {
        const char *tab;
        const char *templateName;
        const char *file; // nullptr: shown only
    };
    static const Preview previews[] = {
        {"adovbs.inc", "adovbs.inc", "adovbs.inc"},
        {"Default.css", "Default.css", "Default.css"},
        {"Hearder.css", "Header.css", "Header.css"},
        {"templateasp.asp", "TemplateObj.asp", "TemplateObj.asp"},
        {"mask.js", "mask.js", nullptr},
    };
    OutputTree tree = m_context.tree();
    for (const Preview &preview : previews) {
        const QString text =
            TextLines().addText(SiteTemplates::text(QString::fromLatin1(preview.templateName))).text();
        m_context.surface.showText(QString::fromLatin1(preview.tab), text);
        // writeOrThrow raises on failure, so a failed write ends the loop and the previews after
        // it are not shown.
        if (preview.file)
            tree.writeOrThrow(tree.classicFile(QString::fromLatin1(preview.file), text));
    }
}
