// snapshot DESIGN_FOLDER OUT_FOLDER [--panel NAME] [--chevalets] [--all-elements] [--rot X,Y,Z]... [--cordes]
//          [--clic BUTTON]...
// Starts the real main window offscreen on a design folder, with settings of its
// own (never the user's), at 1920x1080, and writes one PNG per visible tab:
// dessus.png, profil.png, arriere.png, 3d.png, clavier.png. With --panel, the
// named panel ("Coque", "Dessin", "Cadre_Crosse", …) is opened on each tab. With
// --chevalets, the rear view's bridge panel is opened and every bridge outline it
// offers is clicked once (drawn, without handles). --all-elements checks every
// line of the 3D element list; each --rot sets the three rotation sliders (steps
// of 5 degrees) and writes one more picture of the 3D tab, 3d_X_Y_Z.png. --cordes
// shows the strings and the dotted sections. Each --clic clicks the named button
// once before the pictures are taken, as the user would: "--clic Cde_Cordes"
// shows the strings, "--clic Cde_Touches" the keys. --langue en takes the pictures
// of the English interface. --largeur N scales each picture down to N pixels
// wide and stores it with a palette of 256 colours (the guide's pictures, small
// enough for the repository).
#include "ui/floating_panel.h"
#include "app/langue.h"
#include "app/zelmaro_window.h"
#include "platform/dialogs.h"
#include "platform/settings_store.h"
#include "state/design_state.h"
#include "views/redraw.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QToolButton>
#include <QMenu>
#include <QPixmap>
#include <QTabWidget>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>

namespace {

void attend() {
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
}

int largeurVoulue = 0;

bool enregistre(QWidget &w, const QString &chemin) {
    QImage image = w.grab().toImage();
    if (largeurVoulue > 0 && image.width() > largeurVoulue) {
        image = image.scaledToWidth(largeurVoulue, Qt::SmoothTransformation);
        image = image.convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither | Qt::AvoidDither);
    }
    return image.save(chemin, "PNG", 0);
}

} // namespace

int main(int argc, char **argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 3) {
        std::fprintf(stderr, "usage: snapshot DESIGN_FOLDER OUT_FOLDER [--panel NAME] [--chevalets] [--all-elements] "
                             "[--rot X,Y,Z]... [--clic BUTTON]...\n");
        return 2;
    }
    const qsizetype il = args.indexOf(QStringLiteral("--langue"));
    if (il > 0 && il + 1 < args.size() && !installeLangue(app, args[il + 1].toStdString())) return 1;
    const qsizetype ilg = args.indexOf(QStringLiteral("--largeur"));
    if (ilg > 0 && ilg + 1 < args.size()) largeurVoulue = args[ilg + 1].toInt();
    QString panneau;
    const qsizetype ip = args.indexOf(QStringLiteral("--panel"));
    if (ip > 0 && ip + 1 < args.size()) panneau = args[ip + 1];

    const bool tousElements = args.contains(QStringLiteral("--all-elements"));
    QList<QStringList> rotations;
    for (qsizetype i = 0; i + 1 < args.size(); ++i)
        if (args[i] == QStringLiteral("--rot")) rotations.append(args[i + 1].split(QLatin1Char(',')));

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
    if (tousElements)
        for (LigneElement &l : D.List1) l.coche = true;
    w.setGeometry(0, 0, 1920, 1080);
    w.show();
    w.cacheAPropos();
    if (args.contains(QStringLiteral("--cordes"))) V.AfficheCordes = V.AfficheCoupes = 1;
    attend();
    for (qsizetype i = args.indexOf(QStringLiteral("--clic")); i > 0 && i + 1 < args.size();
         i = args.indexOf(QStringLiteral("--clic"), i + 2)) {
        if (QAbstractButton *b = w.findChild<QAbstractButton *>(args[i + 1])) b->click();
        else std::fprintf(stderr, "snapshot: no button named %s\n", qPrintable(args[i + 1]));
        attend();
    }
    if (args.contains(QStringLiteral("--chevalets"))) {
        w.SSTab1()->setCurrentIndex(2);
        if (auto *b = w.findChild<QToolButton *>(QStringLiteral("Cde_Chevalets"))) b->click();
        for (int n = 0; n < 5; ++n)
            if (auto *e = w.findChild<QLabel *>(QStringLiteral("E_a(%1)").arg(n))) {
                QMouseEvent m(QEvent::MouseButtonPress, QPointF(2, 2), e->mapToGlobal(QPointF(2, 2)), Qt::LeftButton,
                              Qt::LeftButton, Qt::NoModifier);
                QApplication::sendEvent(e, &m);
            }
        attend();
    }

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
        if (enregistre(w, chemin)) {
            ++ecrits;
            std::printf("%s\n", qPrintable(chemin));
        } else {
            std::fprintf(stderr, "snapshot: could not write %s\n", qPrintable(chemin));
        }
    }
    int attendus = 5;
    w.SSTab1()->setCurrentIndex(Onglet3D);
    for (const QStringList &r : rotations) {
        ++attendus;
        if (r.size() != 3) {
            std::fprintf(stderr, "snapshot: --rot takes X,Y,Z\n");
            continue;
        }
        setParam(Param::Def_RotX, r[0].toInt());
        setParam(Param::Def_RotY, r[1].toInt());
        setParam(Param::Def_RotZ, r[2].toInt());
        dessine();
        attend();
        const QString chemin = sortie + QStringLiteral("/3d_%1_%2_%3.png").arg(r[0], r[1], r[2]);
        if (enregistre(w, chemin)) {
            ++ecrits;
            std::printf("%s\n", qPrintable(chemin));
        }
    }
    w.close();
    return ecrits == attendus ? 0 : 1;
}
