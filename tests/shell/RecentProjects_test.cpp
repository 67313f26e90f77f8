/*
 * Checks RecentProjects, a per-user list of recently opened projects kept in an INI settings file
 * under a group for each user. remember puts a project at the front and forget removes it. Reading
 * back skips any row whose key is not a number or is negative, whose name is empty, or whose key
 * repeats an earlier row.
 */
#include "shell/RecentProjects.h"

#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Collects only the names, in the list's order.
QStringList names(const RecentProjects &recent)
{
    QStringList list;
    for (const RecentProjects::Entry &entry : recent.entries())
        list << entry.name;
    return list;
}

TEST(RecentProjects, NewestFirstOnceEachAndNoMoreThanTheLimit)
{
    QTemporaryDir dir;
    const QString settings = dir.filePath(QStringLiteral("palomir.ini"));
    RecentProjects recent(settings, QStringLiteral("1"));
    // Keys 1 to limit + 2 are remembered, so the two oldest overflow. Then 5 is remembered again
    // and moves to the front without a second copy.
    for (int key = 1; key <= RecentProjects::limit + 2; ++key)
        recent.remember(key, QStringLiteral("P%1").arg(key));
    recent.remember(5, QStringLiteral("P5"));
    const QStringList list = names(recent);
    ASSERT_EQ(list.size(), RecentProjects::limit);
    EXPECT_EQ(list.first(), QStringLiteral("P5"));
    EXPECT_EQ(list.count(QStringLiteral("P5")), 1);
    // P10 comes second because it is the loop's last key, limit + 2, so this expects a limit of 8.
    // P1 is one of the two dropped.
    EXPECT_EQ(list.at(1), QStringLiteral("P10"));
    EXPECT_FALSE(list.contains(QStringLiteral("P1")));

    recent.forget(5);
    EXPECT_FALSE(names(recent).contains(QStringLiteral("P5")));
    // Each user has a list of their own.
    EXPECT_TRUE(RecentProjects(settings, QStringLiteral("2")).entries().isEmpty());
}

TEST(RecentProjects, WhatTheSettingsFileCannotMeanIsSkipped)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("palomir.ini"));
    {
        QSettings written(path, QSettings::IniFormat);
        written.beginGroup(QStringLiteral("ProjetosRecentes/1"));
        written.beginWriteArray(QStringLiteral("projetos"));
        // Written straight with QSettings in the layout the class reads: letters, a negative key,
        // an empty name, then key 9 twice.
        const QList<QPair<QString, QString>> rows = {{QStringLiteral("abc"), QStringLiteral("letras")},
                                                     {QStringLiteral("-3"), QStringLiteral("negativo")},
                                                     {QStringLiteral("7"), QString()},
                                                     {QStringLiteral("9"), QStringLiteral("Bom")},
                                                     {QStringLiteral("9"), QStringLiteral("repetido")}};
        for (int i = 0; i < rows.size(); ++i) {
            written.setArrayIndex(i);
            written.setValue(QStringLiteral("projeto"), rows.at(i).first);
            written.setValue(QStringLiteral("nome"), rows.at(i).second);
        }
        written.endArray();
        written.endGroup();
    }
    // Only the first key 9 survives. Its later duplicate is dropped, not merged.
    EXPECT_EQ(RecentProjects(path, QStringLiteral("1")).entries(),
              (QList<RecentProjects::Entry>{{9, QStringLiteral("Bom")}}));
}

} // namespace
