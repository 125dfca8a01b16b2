// The export dialog: its title, the folder and format it starts with (those of the
// last plan written, kept in the settings), and what the window says once written.
#include "app/export_commands.h"
#include "app_fixture.h"

#include <QAction>
#include <QStatusBar>
#include <QTabWidget>

namespace {

TEST_F(AppTest, ExportDialogStartsWhereAndHowTheLastPlanWasWrittenAndSaysWhereItWent) {
    ASSERT_TRUE(demarre());
    w->SSTab1()->setCurrentIndex(OngletDessus);
    // First time: the designs' folder, PDF.
    w->action(QStringLiteral("Mnu_ExporterVue"))->trigger();
    ASSERT_EQ(dlg.demandesEnregistrer.size(), 1u);
    const DemandeFichier premiere = dlg.demandesEnregistrer[0];
    EXPECT_EQ(premiere.titre, "Exporter la vue");
    EXPECT_EQ(premiere.dossier, dossier);
    EXPECT_EQ(premiere.motifChoisi, "*.pdf");
    EXPECT_EQ(premiere.proposition.substr(premiere.proposition.size() - 4), ".pdf");

    // A DXF in another folder.
    const QString autre = tmp.path() + QStringLiteral("/plans");
    ASSERT_TRUE(QDir().mkpath(autre));
    const std::string dxf = autre.toStdString() + "/dessus.dxf";
    dlg.reponsesEnregistrer.push_back(dxf);
    w->action(QStringLiteral("Mnu_ExporterVue"))->trigger();
    EXPECT_TRUE(dlg.messages.empty());
    EXPECT_TRUE(QFile::exists(QString::fromStdString(dxf)));
    EXPECT_EQ(w->statusBar()->currentMessage(),
              QString::fromUtf8("Plan écrit dans ") + QString::fromStdString(dxf));

    // Next time, in a new window (the settings carry it): that folder, DXF.
    ASSERT_TRUE(nouvelleFenetre());
    w->action(QStringLiteral("Mnu_ExporterVue"))->trigger();
    const DemandeFichier suivante = dlg.demandesEnregistrer.back();
    EXPECT_EQ(suivante.dossier, autre.toStdString() + "/");
    EXPECT_EQ(suivante.motifChoisi, "*.dxf");
    EXPECT_EQ(suivante.proposition.substr(suivante.proposition.size() - 4), ".dxf");

    // A PDF says how many sheets it has.
    const std::string pdf = autre.toStdString() + "/dessus.pdf";
    dlg.reponsesEnregistrer.push_back(pdf);
    w->action(QStringLiteral("Mnu_ExporterVue"))->trigger();
    const auto plan = planDeVue(OngletDessus);
    ASSERT_TRUE(plan);
    const auto n = miseEnPage(plan->emprise(), papierParDefaut()).feuilles.size();
    ASSERT_GT(n, 1u);
    EXPECT_EQ(w->statusBar()->currentMessage(),
              QString::fromUtf8("Plan écrit dans %1 (%2 feuilles)").arg(QString::fromStdString(pdf)).arg(n));
}

} // namespace
