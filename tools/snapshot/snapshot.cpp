// snapshot DESIGN_FOLDER OUT_FOLDER [--panel NAME]
// Starts the real main window offscreen on a design folder, with settings of its
// own (never the user's), at 1920x1080, and writes one PNG per visible tab:
// dessus.png, profil.png, arriere.png, 3d.png, clavier.png. With --panel, the
// named panel ("Coque", "Dessin", "Cadre_Crosse", …) is opened on each tab.
#include "app/floating_panel.h"
#include "app/zelmaro_window.h"
#include "platform/dialogs.h"
#include "platform/settings_store.h"
#include "state/design_state.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QMenu>
#include <QPixmap>
#include <QTabWidget>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>

namespace {

// Nobody answers: every dialog is cancelled, every message printed.
struct DialoguesMuets : Dialogues {
    std::optional<std::string> ouvrirFichier(const DemandeFichier &) override { return std::nullopt; }
    std::optional<std::string> enregistrerFichier(const DemandeFichier &) override { return std::nullopt; }
    void information(const std::string &m) override { std::fprintf(stderr, "message: %s\n", m.c_str()); }
    std::optional<std::string> nouveauChemin(const std::string &) override { return std::nullopt; }
    // The tool edits nothing: nothing to keep.
    ReponseModifications questionModifications(const std::string &) override {
        return ReponseModifications::NePasEnregistrer;
    }
};

void attend() {
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
}

} // namespace

int main(int argc, char **argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 3) {
        std::fprintf(stderr, "usage: snapshot DESIGN_FOLDER OUT_FOLDER [--panel NAME]\n");
        return 2;
    }
    QString panneau;
    const qsizetype ip = args.indexOf(QStringLiteral("--panel"));
    if (ip > 0 && ip + 1 < args.size()) panneau = args[ip + 1];

    QString dossier = QDir(args[1]).absolutePath();
    if (!dossier.endsWith(QLatin1Char('/'))) dossier += QLatin1Char('/');
    const QString sortie = QDir(args[2]).absolutePath();
    QDir().mkpath(sortie);

    QTemporaryDir tmp;
    if (!tmp.isValid()) return 1;
    auto reglages = reglagesFichier((tmp.path() + QStringLiteral("/snapshot.ini")).toStdString());
    reglages->ecrit(SectionDemarrage, "Chemin_initial", dossier.toStdString());
    // Not a first start: the design folder is only read.
    reglages->ecrit(SectionDemarrage, "Fichier1", "&1 Defaut.zlm");
    reglages->ecrit(SectionDemarrage, "chemin1", (dossier + QStringLiteral("Defaut.zlm")).toStdString());

    DialoguesMuets dialogues;
    Zelmaro w(*reglages, dialogues);
    w.finProgramme = [] {};
    if (!w.demarre()) {
        std::fprintf(stderr, "snapshot: the program could not start on %s (default files missing or bad)\n",
                     qPrintable(dossier));
        return 1;
    }
    w.setGeometry(0, 0, 1920, 1080);
    w.show();
    w.cacheAPropos();
    attend();

    struct Onglet {
        int index;
        const char *fichier;
    };
    const Onglet onglets[] = {{0, "dessus"}, {1, "profil"}, {2, "arriere"}, {3, "3d"}, {5, "clavier"}};
    int ecrits = 0;
    for (const Onglet &o : onglets) {
        w.SSTab1()->setCurrentIndex(o.index);
        if (!panneau.isEmpty()) {
            PanneauFlottant *p = w.findChild<PanneauFlottant *>(panneau);
            if (!p) p = w.findChild<PanneauFlottant *>(QStringLiteral("Cadre_") + panneau);
            if (p && p->isHidden()) w.basculePanneau(p);
            else if (!p) std::fprintf(stderr, "snapshot: no panel named %s\n", qPrintable(panneau));
        }
        attend();
        const QString chemin = sortie + QLatin1Char('/') + QString::fromLatin1(o.fichier) + QStringLiteral(".png");
        if (w.grab().save(chemin)) {
            ++ecrits;
            std::printf("%s\n", qPrintable(chemin));
        } else {
            std::fprintf(stderr, "snapshot: could not write %s\n", qPrintable(chemin));
        }
    }
    w.close();
    return ecrits == 5 ? 0 : 1;
}
