// "Exporter la vue…" and "Imprimer à l'échelle 1:1…" in the window's "Fichier" menu.
#include "app/export_commands.h"
#include "app_fixture.h"

#include <algorithm>

#include <QAction>
#include <QDir>
#include <QMenu>
#include <QTabWidget>

namespace {

// Checks where the two export entries sit in the menu, then runs the view export twice: once with
// an .svg name and once with an unknown extension.
TEST_F(AppTest, ExportCommandsSitBetweenTheSavesAndTheRecentFilesAndExportTheVisibleTab) {
    ASSERT_TRUE(demarre());
    const QList<QAction *> a = w->menuFichier()->actions();
    // Gives the position of the action whose objectName matches, or -1 when no action has that
    // name.
    auto rang = [&](const char *nom) {
        for (qsizetype i = 0; i < a.size(); ++i)
            if (a[i]->objectName() == QLatin1String(nom)) return static_cast<int>(i);
        return -1;
    };
    // Only the view export's presence is asserted here, so the lookups below can index the list
    // with its position.
    ASSERT_GE(rang("Mnu_ExporterVue"), 0);
    EXPECT_EQ(a[rang("Mnu_ExporterVue")]->text(), QString::fromUtf8("E&xporter la vue…"));
    EXPECT_EQ(a[rang("Mnu_Imprimer")]->text(), QString::fromUtf8("&Imprimer à l'échelle 1:1…"));
    EXPECT_LT(rang("Mnu_EnregChevaletsSous"), rang("Mnu_ExporterVue"));
    // The print entry must come directly after the view export.
    EXPECT_EQ(rang("Mnu_Imprimer"), rang("Mnu_ExporterVue") + 1);
    EXPECT_LT(rang("Mnu_Imprimer"), rang("Mnu_recent1"));

    // The keyboard tab exported as SVG: the dialog offers the three formats.
    w->SSTab1()->setCurrentIndex(OngletClavier);
    const std::string plan = dossier + "plan-clavier.svg";
    // The answer is queued before the trigger, which takes it when the command asks for a save
    // path.
    dlg.reponsesEnregistrer.push_back(plan);
    w->action(QStringLiteral("Mnu_ExporterVue"))->trigger();
    ASSERT_EQ(dlg.demandesEnregistrer.size(), 1u);
    // The filter offered by the dialog must list all three formats.
    for (const char *f : {"*.pdf", "*.svg", "*.dxf"})
        EXPECT_NE(dlg.demandesEnregistrer[0].filtre.find(f), std::string::npos) << f;
    EXPECT_TRUE(dlg.messages.empty());
    QFile f(QString::fromStdString(plan));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Shows that an SVG document was written, not just that a file exists.
    EXPECT_TRUE(f.readAll().contains("<svg width="));

    // A name without a known extension: a French message, nothing written.
    dlg.reponsesEnregistrer.push_back(dossier + "plan.doc");
    w->action(QStringLiteral("Mnu_ExporterVue"))->trigger();
    ASSERT_EQ(dlg.messages.size(), 1u);
    // rfind from position 0 returns 0 only when the message starts with this prefix.
    EXPECT_EQ(dlg.messages[0].rfind("Format inconnu pour \xC2\xAB ", 0), 0u);
    EXPECT_FALSE(QFile::exists(QString::fromStdString(dossier + "plan.doc")));
}

// "Exporter les pièces…": the folder of the index chosen receives the parts.
TEST_F(AppTest, ExportPartsWritesEachPartAndItsIndexWhereTheDialogSays) {
    ASSERT_TRUE(demarre());
    const QList<QAction *> a = w->menuFichier()->actions();
    // Finds the parts export entry by its objectName.
    const auto pieces = std::find_if(a.begin(), a.end(), [](QAction *x) {
        return x->objectName() == QLatin1String("Mnu_ExporterPieces");
    });
    ASSERT_NE(pieces, a.end());
    EXPECT_EQ((*pieces)->text(), QString::fromUtf8("Exporter les &pièces…"));
    // The parts export must follow the print entry directly.
    EXPECT_EQ(*(pieces - 1), w->action(QStringLiteral("Mnu_Imprimer")));

    // The folder is created first, so the chosen index path lies in an existing folder.
    QDir().mkpath(QString::fromStdString(dossier + "coupe"));
    dlg.reponsesEnregistrer.push_back(dossier + "coupe/pieces.csv");
    (*pieces)->trigger();
    ASSERT_EQ(dlg.demandesEnregistrer.size(), 1u);
    EXPECT_NE(dlg.demandesEnregistrer[0].filtre.find("*.csv"), std::string::npos);
    EXPECT_TRUE(dlg.messages.empty());
    const QDir d(QString::fromStdString(dossier + "coupe"));
    EXPECT_TRUE(d.exists(QStringLiteral("pieces.csv")));
    // More than 20 DXF parts are expected, with one SVG written for each DXF.
    EXPECT_GT(d.entryList({QStringLiteral("*.dxf")}).size(), 20);
    EXPECT_EQ(d.entryList({QStringLiteral("*.dxf")}).size(), d.entryList({QStringLiteral("*.svg")}).size());
    // Checks one part's name in full.
    EXPECT_TRUE(d.exists(QStringLiteral("arriere-Chevalet-Bourdons-1.dxf")));
}

} // namespace
