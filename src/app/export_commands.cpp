/*
 * Turns the current design, held in the global D and V, into 1:1 plans, per-part cut files and
 * command-line tables. A view is redrawn onto an off-screen PlanSurface by planDeVue and written
 * as SVG, PDF or DXF by ecritPlanFichier, with the paper, the caption details and a layer name for
 * each drawn element. exportePieces splits each view's plan into parts and writes one DXF and one
 * SVG per part, then a CSV index and a manifest used to remove files a later export no longer
 * produces. The File menu gets three actions that ask for a path, call these writers and store the
 * folder and format in the settings. On the command line, analyseLigne validates every option
 * before anything is loaded; lanceSansFenetre then loads the design and runs exactly one of the
 * tensions table, the keyboard table, the parts export or the view export.
 */
#include "app/export_commands.h"
#include "app/chargement.h"
#include "app/dessin_panel.h"
#include "app/raccourcis.h"
#include "app/zelmaro_window.h"
#include "files/codecs.h"
#include "files/design_files.h"
#include "platform/atomic_write.h"
#include "files/pieces_manifest.h"
#include "files/string_file.h"
#include "files/temperament_file.h"
#include "geometry/derived_design.h"
#include "geometry/keyboard_table.h"
#include "geometry/string_tensions.h"
#include "platform/dialogs.h"
#include "platform/plan_painter_qt.h"
#include "platform/settings_store.h"
#include "state/design_state.h"
#include "state/helpers.h"
#include "state/textes.h"
#include "top/top_view.h"
#include "views/redraw.h"
#include "views/view_frame.h"

#include <QAction>
#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QMenu>
#include <QPageLayout>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QRegularExpression>
#include <QStatusBar>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <map>
#include <ostream>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Every path and message in this file passes through here, so any std::string handed to Qt is read
// as UTF-8.
QString q(const std::string &s) {
    return QString::fromUtf8(s.c_str());
}

// Works byte by byte, casting to unsigned char first because std::tolower on a negative char is
// undefined; it is used for extensions, view names and option values.
std::string minuscules(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

// « name » in French; the English translation gives "name".
std::string entreGuillemets(const std::string &s) {
    return QCoreApplication::translate("LigneDeCommande", "\xC2\xAB %1 \xC2\xBB").arg(q(s)).toStdString();
}

// "zelmaro : " before a message on the error output ("zelmaro: " in English).
std::string prefixeErreur() {
    return QCoreApplication::translate("LigneDeCommande", "zelmaro : ").toStdString();
}

// Where the export dialog remembers the folder and the format of the last plan.
const char *const SectionPlans = "Plans";

// A tab with no caption gets the generic message; otherwise the view's caption is translated and
// quoted inside the message.
std::string messageVueVide(int onglet) {
    const std::string legende = legendeOnglet(onglet);
    if (legende.empty())
        return QCoreApplication::translate("Zelmaro", "Cet onglet n'a rien \xC3\xA0 dessiner.").toStdString();
    return QCoreApplication::translate("Zelmaro", "La vue %1 n'a rien \xC3\xA0 dessiner.")
        .arg(q(entreGuillemets(traduit(legende))))
        .toStdString();
}

} // namespace

// The extension is compared in lower case, so "Plan.SVG" gives Svg, while "plan.png" or a name
// with no extension gives nothing, which exportePlan and analyseLigne report as an unknown format.
std::optional<FormatPlan> formatPlan(const std::string &chemin) {
    const std::string ext = minuscules(QFileInfo(q(chemin)).suffix().toStdString());
    if (ext == "svg") return FormatPlan::Svg;
    if (ext == "pdf") return FormatPlan::Pdf;
    if (ext == "dxf") return FormatPlan::Dxf;
    return std::nullopt;
}

// The views by their French names, or by their English ones in either language
// (a script written for one interface works with the other).
int ongletDeNom(const std::string &nom) {
    const std::string n = minuscules(nom);
    if (n == "dessus" || n == "top") return OngletDessus;
    if (n == "profil" || n == "side") return OngletProfil;
    if (n == "arriere" || n == "arri\xC3\xA8re" || n == "rear") return OngletArriere;
    if (n == "3d") return Onglet3D;
    if (n == "clavier" || n == "keybox") return OngletClavier;
    return -1;
}

std::unique_ptr<PlanSurface> planDeVue(int onglet) {
    // The plan takes the screen surface's frame and size, so that anything a view
    // sizes in pixels comes out as on screen; without a window, the default frame.
    const Surface *ecran = surfaceVue(onglet);
    // Null only when drawing fails or leaves nothing; callers read null as "this view has nothing
    // to draw".
    std::unique_ptr<PlanSurface> plan;
    if (surfaceUtilisable(ecran)) {
        plan = std::make_unique<PlanSurface>(ecran->pixelWidth(), ecran->pixelHeight());
        plan->setScale(ecran->ScaleLeft(), ecran->ScaleTop(), ecran->ScaleWidth(), ecran->ScaleHeight());
    } else {
        plan = std::make_unique<PlanSurface>();
        const double *z = zoomVue(onglet);
        // Without a window the width follows the zoom: zoom 2 gives W = 280 / 2 = 140 units, a
        // missing or non-positive zoom counts as 1 and gives 280, and H keeps the surface's pixel
        // aspect ratio.
        const double W = 280 / (z && *z > 0 ? *z : 1.0), H = W * plan->pixelHeight() / plan->pixelWidth();
        // The rear view is centred horizontally (left edge at -W/2); every other view puts the
        // origin a tenth of the width in from the left. All of them are centred vertically.
        plan->setScale(onglet == OngletArriere ? -W / 2 : -W / 10, -H / 2, W, H);
    }
    // The profile is drawn mirrored when ProfilRetourne is 1, whether or not a window exists.
    plan->setMiroir(onglet == OngletProfil && ProfilRetourne == 1);
    if (!dessineVueSur(onglet, *plan) || plan->traces().empty()) return nullptr;
    return plan;
}

InfosPlan infosPlan(int onglet) {
    InfosPlan i;
    i.vue = legendeOnglet(onglet);
    // The names as the window's caption gives them, and the date as the
    // interface's locale writes it.
    i.fichiers = (QCoreApplication::translate("Zelmaro", "VIELLE: ") + q(NomFichier(D.CheminVielle)) +
                  QCoreApplication::translate("Zelmaro", "   CLAVIER: ") + q(NomFichier(D.CheminClavier)) +
                  QCoreApplication::translate("Zelmaro", "  CHEVALETS: ") + q(NomFichier(D.CheminChevalets)))
                     .toStdString();
    // The month by its name ("13 décembre 2026", "13 December 2026"): a plan
    // travels, and 12/11 is read two ways. No weekday: it says nothing on a plan.
    QString format = QLocale().dateFormat(QLocale::LongFormat);
    // Removes a four-letter day token and any comma, dot and spaces after it: a format such as
    // "dddd d MMMM yyyy" becomes "d MMMM yyyy".
    format.remove(QRegularExpression(QStringLiteral("d{4}[,.]?\\s*")));
    // Trimmed because the removal can leave spaces at either end of the format.
    i.date = QLocale().toString(QDate::currentDate(), format.trimmed()).toStdString();
    return i;
}

// Element indexes 0 to 22 take their names from the colour list's 23 entries; any other value,
// including a negative one, goes to "Clavier" on the keyboard tab and to "Dessin" on every other
// tab.
std::string calquePlan(int onglet, int element) {
    if (element >= 0 && element < 23) return NomsCouleurs[element];
    return onglet == OngletClavier ? "Clavier" : "Dessin";
}

// Letter paper under the US customary measurement system, A4 everywhere else.
Papier papierParDefaut() {
    return QLocale::system().measurementSystem() == QLocale::ImperialUSSystem ? papierLetter() : papierA4();
}

// Returns an empty string on success and otherwise the message to show. The format is checked
// first, so a bad file name costs no drawing.
std::string exportePlan(int onglet, const std::string &chemin) {
    const auto format = formatPlan(chemin);
    if (!format)
        return QCoreApplication::translate(
                   "Zelmaro", "Format inconnu pour %1 : le nom doit finir par .svg, .pdf ou .dxf.")
            .arg(q(entreGuillemets(chemin)))
            .toStdString();
    const auto plan = planDeVue(onglet);
    if (!plan) return messageVueVide(onglet);
    OptionsPlan options;
    options.papier = papierParDefaut();
    options.infos = infosPlan(onglet);
    options.calque = [onglet](int element) { return calquePlan(onglet, element); };
    std::string erreur;
    // Success is read from erreur staying empty; that string is also what the caller shows.
    ecritPlanFichier(*format, *plan, chemin, options, erreur);
    return erreur;
}

// ---- parts, one per file ------------------------------------------------------

namespace {
constexpr double kPiPieces = 3.14159265358979323846;

// A name a file system takes anywhere: accents dropped, anything but letters
// and digits a hyphen.
std::string nomDeFichier(const std::string &utf8) {
    // NFD splits an accented letter into its base letter plus combining marks. The marks are not
    // ASCII and are dropped, so "Éclisse 1" gives "Eclisse-1".
    const QString n = q(utf8).normalized(QString::NormalizationForm_D);
    std::string r;
    for (const QChar c : n) {
        const char16_t u = c.unicode();
        // Each run of other ASCII characters becomes one hyphen, and never a leading one, because
        // r is still empty at the start.
        if (u < 128 && std::isalnum(static_cast<unsigned char>(u))) r += static_cast<char>(u);
        else if (u < 128 && !r.empty() && r.back() != '-') r += '-';
    }
    while (!r.empty() && r.back() == '-')
        r.pop_back();
    // A name with nothing usable left, for example only punctuation, gives "piece".
    return r.empty() ? "piece" : r;
}

// The part alone, centred on the origin, drawn back on a plan surface (y down),
// with its name, the design's and the date under it.
std::unique_ptr<PlanSurface> planDePiece(const PiecePlan &p, const std::string &titre) {
    auto s = std::make_unique<PlanSurface>();
    // The part is centred on its bounding box, and y is negated because the plan surface counts y
    // downward.
    const double ox = (p.xmin + p.xmax) / 2, oy = (p.ymin + p.ymax) / 2;
    auto X = [&](double x) { return x - ox; };
    auto Yd = [&](double y) { return -(y - oy); };
    if (p.ellipse) {
        // Start and end angles of 0 draw the whole ellipse, and ry/rx is its aspect ratio; the arc
        // code below avoids passing that pair by accident.
        s->circle(X(p.cx), Yd(p.cy), p.rx, 0, 0, 0, p.ry / p.rx);
    } else {
        const std::size_t n = p.sommets.size();
        for (std::size_t k = 0; k < n; ++k) {
            // (k + 1) % n joins the last vertex back to the first, closing the outline.
            const SommetPiece a = p.sommets[k], b = p.sommets[(k + 1) % n];
            if (a.bombe == 0) {
                s->line(X(a.x), Yd(a.y), X(b.x), Yd(b.y), 0);
                continue;
            }
            // The arc's centre and angles, back from its bulge.
            const double th = 4 * std::atan(a.bombe), corde = std::hypot(b.x - a.x, b.y - a.y);
            const double r = corde / (2 * std::sin(th / 2)), d = r * std::cos(th / 2);
            // The centre lies at distance d from the chord's midpoint along its left normal
            // (-(b.y-a.y), b.x-a.x)/corde. A negative bulge makes r and d negative, which puts the
            // centre on the other side; that is why fabs(r) is passed below.
            const double cx = (a.x + b.x) / 2 - d * (b.y - a.y) / corde,
                         cy = (a.y + b.y) / 2 + d * (b.x - a.x) / corde;
            double debut = std::atan2(a.y - cy, a.x - cx);
            if (th < 0) debut += th; // run counter-clockwise from the other end
            // atan2 is at least -π and θ is above -2π, so adding 4π keeps fmod's argument positive
            // and the start angle ends up in [0, 2π).
            debut = std::fmod(debut + 4 * kPiPieces, 2 * kPiPieces);
            if (debut == 0) debut = 2 * kPiPieces; // 0 to 0 would be a whole circle
            // The end is normalised too, so it can be smaller than the start when the arc crosses
            // angle 0.
            const double fin = std::fmod(debut + std::fabs(th), 2 * kPiPieces);
            s->circle(X(cx), Yd(cy), std::fabs(r), 0, debut, fin);
        }
    }
    s->setFontSize(8);
    // The caption starts at the part's left edge, 3 units below its lowest point (Yd(p.ymin) is
    // the lowest point, and y grows downward).
    s->setCurrent(X(p.xmin), Yd(p.ymin) + 3);
    s->print(titre, 0);
    return s;
}

// Two decimals: a width of 12.5 is written "12.50".
std::string nombreCsv(double v) {
    char b[32];
    std::snprintf(b, sizeof b, "%.2f", v);
    return b;
}
} // namespace

// Returns an empty string on success and otherwise the first error. *nombre always holds the
// number of parts written so far, even when the export stops partway.
std::string exportePieces(const std::string &dossier, int *nombre) {
    if (nombre) *nombre = 0;
    // mkpath creates every missing level and also succeeds when the folder already exists.
    if (!QDir().mkpath(q(dossier)))
        return messageEcritureImpossible(
            dossier, QCoreApplication::translate("Zelmaro", "le dossier ne peut pas \xC3\xAA"
                                                            "tre cr\xC3\xA9\xC3\xA9")
                         .toStdString());
    std::string base = dossier;
    if (base.back() != '/') base += '/';
    std::string design = NomFichier(D.CheminVielle);
    // The design's file name without its extension, for each part's caption: "Essai.zlm" gives
    // "Essai".
    if (const auto point = design.rfind('.'); point != std::string::npos) design.erase(point);
    // A fixed day/month/year date here, unlike the locale's long format used for view plans.
    const std::string date = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")).toStdString();
    std::string index = "pi\xC3\xA8" "ce;fichier;largeur (mm);hauteur (mm);aire (mm\xC2\xB2)\n";
    const struct {
        int onglet;
        const char *nom;
    } vues[] = {{OngletDessus, "dessus"}, {OngletProfil, "profil"}, {OngletArriere, "arriere"},
                {OngletClavier, "clavier"}};
    int n = 0;
    // What an earlier export of this design left here, to take away what is no part any more.
    const auto ancien = manifesteDe(base);
    // The index is counted among this export's files, so the manifest lists it and the stale-file
    // removal leaves it in place.
    std::vector<std::string> ecrits{"pieces.csv"};
    LotEcriture lot;
    for (const auto &v : vues) {
        const auto plan = planDeVue(v.onglet);
        // A view with nothing to draw is skipped rather than reported.
        if (!plan) continue;
        const int onglet = v.onglet;
        const std::vector<PiecePlan> pieces =
            piecesPlan(*plan, [onglet](int element) { return calquePlan(onglet, element); });
        // Parts are numbered per layer within one view, so the third part on the "Dessin" layer is
        // "Dessin 3"; numbering starts again for each view.
        std::map<std::string, int> rang;
        for (const PiecePlan &p : pieces) {
            const std::string nom = p.calque + " " + std::to_string(++rang[p.calque]);
            // The view prefix keeps parts with the same name in different views apart:
            // "dessus-Dessin-3".
            const std::string fichier = std::string(v.nom) + "-" + nomDeFichier(nom);
            const std::string titre = nom + " \xE2\x80\x94 " + design + " \xE2\x80\x94 " + date;
            const auto surface = planDePiece(p, titre);
            OptionsPlan options;
            const std::string calque = p.calque;
            // Every trace of the part goes to the part's own layer, whatever element index it
            // carries.
            options.calque = [calque](int) { return calque; };
            std::string erreur;
            for (FormatPlan f : {FormatPlan::Dxf, FormatPlan::Svg}) {
                ecrits.push_back(fichier + (f == FormatPlan::Dxf ? ".dxf" : ".svg"));
                // The first failed write stops the export before the index and the manifest are
                // written and before any old file is removed, so the previous manifest stays as it
                // was.
                if (!ecritPlanFichier(f, *surface, base + ecrits.back(), options, erreur)) return erreur;
            }
            // One index row per part, for example "<view caption> : Dessin
            // 3;dessus-Dessin-3.dxf;…": the width and height come from the part's bounding box,
            // and the area is reported as the part gives it.
            index += legendeOnglet(v.onglet) + " : " + nom + ";" + fichier + ".dxf;" +
                     nombreCsv(p.xmax - p.xmin) + ";" + nombreCsv(p.ymax - p.ymin) + ";" + nombreCsv(p.aire) +
                     "\n";
            ++n;
            if (nombre) *nombre = n;
        }
    }
    std::string erreur;
    // The index is written only after every part, and lot is finished after it; a failure in
    // either returns its message.
    if (!ecritTexteFichier(base + "pieces.csv", index, erreur) || !lot.termine(erreur)) return erreur;
    // The manifest records this export's files with the design's path, which is what the next
    // export reads back through manifesteDe.
    if (!ecritTexteFichier(base + NomManifestePieces,
                           texteManifeste(releveFichiers(base, D.CheminVielle, ecrits)), erreur))
        return erreur;
    // Files listed by the earlier manifest but not written this time are removed only after every
    // other step has succeeded, and only when such a manifest existed.
    if (ancien) retirePiecesPerimees(base, *ancien, D.CheminVielle, ecrits);
    return "";
}

// ---- menu -------------------------------------------------------------------

void installeCommandesExport(Zelmaro &w) {
    // No File menu means no export commands.
    QMenu *m = w.menuFichier();
    if (!m) return;
    // Below the save commands: before the separator that follows the last of them.
    const QList<QAction *> actions = m->actions();
    QAction *avant = nullptr;
    // The loop stops one short of the end, so actions[i + 1] always exists. Without the save-as
    // command, the new actions go at the end of the menu.
    for (qsizetype i = 0; i + 1 < actions.size(); ++i)
        if (actions[i]->objectName() == QStringLiteral("Mnu_EnregChevaletsSous")) avant = actions[i + 1];
    auto *exporter = new QAction(QCoreApplication::translate("Zelmaro", "E&xporter la vue\xE2\x80\xA6"), m);
    exporter->setObjectName(QStringLiteral("Mnu_ExporterVue"));
    exporter->setShortcut(QKeySequence(QStringLiteral("Ctrl+Shift+E")));
    // The lambdas hold the window by reference, and &w as the connection context drops them
    // together with the window.
    QObject::connect(exporter, &QAction::triggered, &w, [&w] { exporterVue(w); });
    auto *imprimer = new QAction(QCoreApplication::translate("Zelmaro", "&Imprimer \xC3\xA0 l'\xC3\xA9"
                                                                        "chelle 1:1\xE2\x80\xA6"),
                                 m);
    imprimer->setObjectName(QStringLiteral("Mnu_Imprimer"));
    imprimer->setShortcuts(touchesStandard(QKeySequence::Print));
    QObject::connect(imprimer, &QAction::triggered, &w, [&w] { imprimerVue(w); });
    auto *pieces = new QAction(QCoreApplication::translate("Zelmaro", "Exporter les &pi\xC3\xA8" "ces\xE2\x80\xA6"), m);
    pieces->setObjectName(QStringLiteral("Mnu_ExporterPieces"));
    QObject::connect(pieces, &QAction::triggered, &w, [&w] { exporterPieces(w); });
    if (avant) {
        // The new group ends up between the separator placed here and the action that followed the
        // save-as command.
        m->insertSeparator(avant);
        m->insertAction(avant, exporter);
        m->insertAction(avant, imprimer);
        m->insertAction(avant, pieces);
    } else {
        m->addAction(exporter);
        m->addAction(imprimer);
        m->addAction(pieces);
    }
}

// "Essai-dessus" in French, "Essai-top" in English: the design's name and the
// view's as the tab shows it, in lower case, without its dots or accents.
std::string nomPlanPropose(int onglet) {
    std::string nom = NomFichier(D.CheminVielle);
    if (const auto point = nom.rfind('.'); point != std::string::npos) nom.erase(point);
    // Lower case plus NFD lets the next line strip accents and everything outside a-z, 0-9 and the
    // hyphen, so a tab captioned "Arrière" gives "arriere".
    QString vue = QString::fromUtf8(traduit(legendeOnglet(onglet)).c_str()).toLower().normalized(QString::NormalizationForm_D);
    vue.remove(QRegularExpression(QStringLiteral("[^a-z0-9-]")));
    return nom + "-" + vue.toStdString();
}

void exporterVue(Zelmaro &w) {
    const int onglet = V.OngletCourant;
    // The folder and the format of the last plan written, else the designs' folder and PDF.
    std::string dossier = w.reglages().lit(SectionPlans, "Dossier");
    if (dossier.empty() || !QFileInfo(q(dossier)).isDir()) dossier = D.CheminInitial;
    std::string ext = minuscules(w.reglages().lit(SectionPlans, "Format"));
    // A missing or unknown stored format falls back to PDF.
    if (ext != "svg" && ext != "dxf") ext = "pdf";
    DemandeFichier demande{
        QT_TRANSLATE_NOOP("Zelmaro",
                          "PDF \xC3\xA0 imprimer (*.pdf)|*.pdf|SVG (*.svg)|*.svg|DXF pour d\xC3\xA9"
                          "coupe (*.dxf)|*.dxf"),
        dossier, nomPlanPropose(onglet) + "." + ext};
    demande.titre = QCoreApplication::translate("Zelmaro", "Exporter la vue").toStdString();
    // Preselects the dialog filter that matches the proposed extension.
    demande.motifChoisi = "*." + ext;
    const auto choisi = w.dialogues().enregistrerFichier(demande);
    // A cancelled dialog does nothing.
    if (!choisi) return;
    const std::string erreur = exportePlan(onglet, *choisi);
    // On failure the settings are left alone, so a path that failed is not remembered.
    if (!erreur.empty()) {
        w.dialogues().information(erreur);
        return;
    }
    const QFileInfo ecrit(q(*choisi));
    // The folder is stored with a trailing slash, and the format is taken from the extension
    // actually written rather than from the one proposed.
    w.reglages().ecrit(SectionPlans, "Dossier", ecrit.absolutePath().toStdString() + "/");
    w.reglages().ecrit(SectionPlans, "Format", minuscules(ecrit.suffix().toStdString()));
    w.reglages().synchronise();
    QString message = QCoreApplication::translate("Zelmaro", "Plan \xC3\xA9"
                                                             "crit dans %1")
                          .arg(QDir::toNativeSeparators(ecrit.absoluteFilePath()));
    if (formatPlan(*choisi) == FormatPlan::Pdf) {
        // The plan is drawn again to count the sheets with the same default paper exportePlan
        // used, so the count matches the file.
        if (const auto plan = planDeVue(onglet)) {
            const int n = static_cast<int>(miseEnPage(plan->emprise(), papierParDefaut()).feuilles.size());
            message += n == 1 ? QCoreApplication::translate("Zelmaro", " (1 feuille)")
                              : QCoreApplication::translate("Zelmaro", " (%1 feuilles)").arg(n);
        }
    }
    w.statusBar()->showMessage(message, 20000);
}

void exporterPieces(Zelmaro &w) {
    std::string dossier = w.reglages().lit(SectionPlans, "Dossier");
    if (dossier.empty() || !QFileInfo(q(dossier)).isDir()) dossier = D.CheminInitial;
    // The folder is where the index goes: the parts are written beside it.
    DemandeFichier demande{QT_TRANSLATE_NOOP("Zelmaro", "Index des pi\xC3\xA8" "ces (*.csv)|*.csv"), dossier,
                           "pieces.csv"};
    demande.titre = QCoreApplication::translate("Zelmaro", "Exporter les pi\xC3\xA8" "ces").toStdString();
    demande.motifChoisi = "*.csv";
    const auto choisi = w.dialogues().enregistrerFichier(demande);
    if (!choisi) return;
    // Only the chosen folder is used: exportePieces always names its index pieces.csv, whatever
    // file name was typed.
    const QString cible = QFileInfo(q(*choisi)).absolutePath();
    int n = 0;
    const std::string erreur = exportePieces(cible.toStdString(), &n);
    if (!erreur.empty()) {
        w.dialogues().information(erreur);
        return;
    }
    // Only the folder is remembered; the stored view-export format is left as it is.
    w.reglages().ecrit(SectionPlans, "Dossier", cible.toStdString() + "/");
    w.reglages().synchronise();
    w.statusBar()->showMessage(QCoreApplication::translate("Zelmaro", "%1 pi\xC3\xA8" "ces \xC3\xA9" "crites dans %2")
                                   .arg(n)
                                   .arg(QDir::toNativeSeparators(cible)),
                               20000);
}

void imprimerVue(Zelmaro &w) {
    const int onglet = V.OngletCourant;
    const auto plan = planDeVue(onglet);
    if (!plan) {
        w.dialogues().information(messageVueVide(onglet));
        return;
    }
    QPrinter imprimante(QPrinter::HighResolution);
    imprimante.setFullPage(true);
    // Start in the orientation that needs the fewer sheets; the dialog may change it.
    const QSizeF page = imprimante.pageLayout().pageSize().size(QPageSize::Millimeter);
    const Papier papier{"", page.width(), page.height()};
    imprimante.setPageOrientation(miseEnPage(plan->emprise(), papier).paysage ? QPageLayout::Landscape
                                                                              : QPageLayout::Portrait);
    // Printing to a file proposes the plan's name, in the design's folder (Qt's
    // dialog takes the current folder when it lies in the home folder).
    imprimante.setDocName(q(nomPlanPropose(onglet)));
    const QString avant = QDir::currentPath();
    // The working folder is changed only while the dialog runs and is restored right after exec
    // returns.
    QDir::setCurrent(q(D.CheminInitial));
    const InfosPlan infos = infosPlan(onglet);
    QPrintPreviewDialog apercu(&imprimante, &w);
    apercu.setWindowTitle(QCoreApplication::translate("Zelmaro", "Imprimer \xC3\xA0 l'\xC3\xA9"
                                                                 "chelle 1:1"));
    QObject::connect(&apercu, &QPrintPreviewDialog::paintRequested, &apercu,
                     [&plan, &infos](QPrinter *p) { imprimePlan(*p, *plan, infos); });
    apercu.exec();
    QDir::setCurrent(avant);
}

// ---- command line -------------------------------------------------------------

namespace {

// Marked for translation only; it is translated when printed, through tl(Aide).
const char *const Aide = QT_TRANSLATE_NOOP(
    "LigneDeCommande",
    "Usage : zelmaro [--export VUE FICHIER | --pieces DOSSIER | --tensions [--cible KG] |\n"
    "                 --clavier [--temperament FICHIER.scl]] [--design CONCEPTION.zlm]\n"
    "\n"
    "Sans option, ouvre la fen\xC3\xAAtre de conception.\n"
    "\n"
    "  --export VUE FICHIER   \xC3\xA9"
    "crit le plan \xC3\xA0 l'\xC3\xA9"
    "chelle 1:1 d'une vue, sans ouvrir de fen\xC3\xAAtre.\n"
    "                         VUE : dessus, profil, arriere, 3d ou clavier.\n"
    "                         Le format suit l'extension de FICHIER : .svg, .pdf (feuilles A4\n"
    "                         ou Letter \xC3\xA0 assembler) ou .dxf (un calque par \xC3\xA9l\xC3\xA9ment).\n"
    "  --pieces DOSSIER       \xC3\xA9"
    "crit chaque pi\xC3\xA8" "ce des vues \xC3\xA0 l'\xC3\xA9" "chelle 1:1 dans DOSSIER, un DXF et un SVG\n"
    "                         par pi\xC3\xA8" "ce, et leur liste dans pieces.csv.\n"
    "  --design CONCEPTION.zlm  la vielle \xC3\xA0 dessiner, avec le clavier et les chevalets\n"
    "                         qu'elle nomme (dans le m\xC3\xAAme dossier). Par d\xC3\xA9"
    "faut, la derni\xC3\xA8re\n"
    "                         vielle ouverte dans la fen\xC3\xAAtre.\n"
    "  --tensions             \xC3\xA9"
    "crit sur la sortie le tableau des tensions des cordes de la vielle\n"
    "                         (CSV s\xC3\xA9par\xC3\xA9 par des points-virgules) et leur total.\n"
    "  --cible KG             avec --tensions : les diam\xC3\xA8tres propos\xC3\xA9s pour que chaque corde\n"
    "                         tire KG (de 0,5 \xC3\xA0 50).\n"
    "  --clavier              \xC3\xA9"
    "crit sur la sortie le tableau des touches du clavier (CSV) : touche, note,\n"
    "                         rapport \xC3\xA0 la corde \xC3\xA0 vide, position de la tangente en mm,\n"
    "                         \xC3\xA9"
    "cart au temp\xC3\xA9rament \xC3\xA9gal en cents, d\xC3\xA9" "calage de la tangente en mm.\n"
    "  --temperament FICHIER.scl  avec --clavier : le temp\xC3\xA9rament d'un fichier Scala \xC3\xA0 la place\n"
    "                         de celui de la conception.\n"
    "  --langue fr|en         la langue de cette aide et des messages pour cette fois (sinon\n"
    "                         celle choisie dans Pr\xC3\xA9"
    "f\xC3\xA9rences \xE2\x80\xBA Langue) ; seule, ouvre la\n"
    "                         fen\xC3\xAAtre dans cette langue et la retient.\n"
    "  --help                 affiche cette aide.\n");

// The command line's messages, in the interface's language.
std::string tl(const char *francais) {
    // Translated at call time, so the messages follow whichever translator is installed when the
    // command line runs.
    return QCoreApplication::translate("LigneDeCommande", francais).toStdString();
}
std::string tl(const char *francais, const std::string &a) {
    return QCoreApplication::translate("LigneDeCommande", francais).arg(q(a)).toStdString();
}

// Every command-line mistake exits with code 2, which is also used for unreadable string and Scala
// files; failures to open a design or to write a file use 1.
int erreurUsage(std::ostream &erreurs, const std::string &message) {
    erreurs << prefixeErreur() << message << "\n";
    return 2;
}

} // namespace

void prepareSansFenetre() {
    // Qt reads this variable only when the application object is created, so the call must come
    // before that.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // An existing XDG_RUNTIME_DIR is kept as it is.
    if (!qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) return;
    const QByteArray dossier =
        QFile::encodeName(QDir::tempPath() + QStringLiteral("/zelmaro-runtime-%1").arg(::getuid()));
    ::mkdir(dossier.constData(), 0700);
    struct stat st {};
    // Only a folder of ours that nobody else may enter.
    if (::lstat(dossier.constData(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::getuid() &&
        (st.st_mode & 077) == 0)
        qputenv("XDG_RUNTIME_DIR", dossier);
}

namespace {

// Filled by analyseLigne: an empty string means that option was not given, and a target of 0 means
// no --cible.
struct DemandeExport {
    std::string vue, fichier, design, pieces, temperament;
    bool avecDesign = false, tensions = false, clavier = false;
    double cible = 0; // --cible: the tension every string aims at, kg
};

// Reads the command line without touching Qt: the exit code when it asks for the
// help or holds a mistake (the message written), nothing otherwise, with `d`
// filled when it asks for an export or the tensions.
std::optional<int> analyseLigne(const std::vector<std::string> &args, std::ostream &sortie,
                                std::ostream &erreurs, DemandeExport &d) {
    // No arguments means no command-line work; lanceSansFenetre passes the same empty result on.
    if (args.empty()) return std::nullopt;
    // Asking for help anywhere runs nothing else.
    for (const std::string &a : args)
        if (a == "--help" || a == "-h") {
            sortie << tl(Aide);
            return 0;
        }
    bool exporter = false;
    std::vector<std::string> vus; // the options met so far
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string &a = args[i];
        // A second value for the same option is a mistake, not a choice of the last one.
        if (std::find(vus.begin(), vus.end(), a) != vus.end())
            return erreurUsage(erreurs, tl(QT_TRANSLATE_NOOP("LigneDeCommande",
                                                             "l'option %1 est donn\xC3\xA9"
                                                             "e plusieurs fois."),
                                           a));
        vus.push_back(a);
        if (a == "--export") {
            // rfind("--", 0) == 0 tests for a leading "--", so "--export dessus --tensions" is
            // refused as a missing file rather than exporting to a file named "--tensions".
            if (i + 2 >= args.size() || args[i + 1].rfind("--", 0) == 0 || args[i + 2].rfind("--", 0) == 0)
                return erreurUsage(erreurs,
                                   tl(QT_TRANSLATE_NOOP("LigneDeCommande",
                                                        "l'option --export attend une vue et un fichier : "
                                                        "zelmaro --export VUE FICHIER.svg|.pdf|.dxf")));
            exporter = true;
            d.vue = args[++i];
            d.fichier = args[++i];
        } else if (a == "--pieces") {
            if (i + 1 >= args.size() || args[i + 1].rfind("--", 0) == 0)
                return erreurUsage(erreurs, tl(QT_TRANSLATE_NOOP("LigneDeCommande",
                                                                  "l'option --pieces attend un dossier.")));
            d.pieces = args[++i];
        } else if (a == "--tensions") {
            d.tensions = true;
        } else if (a == "--clavier") {
            d.clavier = true;
        } else if (a == "--temperament") {
            if (i + 1 >= args.size() || args[i + 1].rfind("--", 0) == 0)
                return erreurUsage(erreurs, tl(QT_TRANSLATE_NOOP("LigneDeCommande",
                                                                  "l'option --temperament attend un fichier .scl.")));
            d.temperament = args[++i];
        } else if (a == "--cible") {
            // The value is read as a number and has to pass tensionViseeAdmise (the help gives 0,5
            // to 50 kg); a missing value fails the same way.
            const auto kg = i + 1 < args.size() ? lisNombre(args[i + 1]) : std::nullopt;
            if (!kg || !tensionViseeAdmise(*kg))
                return erreurUsage(erreurs, tl(QT_TRANSLATE_NOOP("LigneDeCommande",
                                                                 "l'option --cible attend une tension en kg, "
                                                                 "de 0,5 \xC3\xA0 50.")));
            d.cible = *kg;
            ++i;
        } else if (a == "--design") {
            // Unlike the other options, --design accepts a next argument that starts with "--".
            if (i + 1 >= args.size())
                return erreurUsage(
                    erreurs,
                    tl(QT_TRANSLATE_NOOP("LigneDeCommande", "l'option --design attend un fichier .zlm.")));
            d.avecDesign = true;
            d.design = args[++i];
        } else {
            return erreurUsage(
                erreurs, tl(QT_TRANSLATE_NOOP(
                                "LigneDeCommande",
                                "option inconnue %1. \xC2\xAB zelmaro --help \xC2\xBB liste les options."),
                            entreGuillemets(a)));
        }
    }
    // The combinations are checked only after the whole line has been read, in this order, and the
    // first rule broken is the one reported.
    if (exporter && d.tensions)
        return erreurUsage(
            erreurs, tl(QT_TRANSLATE_NOOP("LigneDeCommande", "les options --export et --tensions ne vont pas ensemble.")));
    if (!d.pieces.empty() && (exporter || d.tensions))
        return erreurUsage(erreurs, tl(QT_TRANSLATE_NOOP("LigneDeCommande",
                                                          "l'option --pieces ne va pas avec --export ni --tensions.")));
    if (d.clavier && (exporter || d.tensions || !d.pieces.empty()))
        return erreurUsage(erreurs, tl(QT_TRANSLATE_NOOP("LigneDeCommande",
                                                          "l'option --clavier ne va pas avec --export, --pieces ni --tensions.")));
    if (!d.temperament.empty() && !d.clavier)
        return erreurUsage(erreurs, tl(QT_TRANSLATE_NOOP("LigneDeCommande",
                                                         "l'option --temperament ne sert qu'avec --clavier.")));
    // Reached when no action option was given, so a design alone asks for nothing.
    if (!exporter && !d.tensions && d.pieces.empty() && !d.clavier)
        return erreurUsage(erreurs, tl(QT_TRANSLATE_NOOP("LigneDeCommande",
                                                          "l'option --design ne sert qu'avec --export, --pieces, --tensions ou --clavier.")));
    if (d.cible > 0 && !d.tensions)
        return erreurUsage(erreurs, tl(QT_TRANSLATE_NOOP("LigneDeCommande",
                                                         "l'option --cible ne sert qu'avec --tensions.")));
    // View and format are checked here, before any design is loaded, so a typing mistake costs no
    // loading.
    if (exporter && ongletDeNom(d.vue) < 0)
        return erreurUsage(
            erreurs,
            tl(QT_TRANSLATE_NOOP("LigneDeCommande",
                                 "vue inconnue %1 : choisir dessus, profil, arriere, 3d ou clavier."),
               entreGuillemets(d.vue)));
    if (exporter && !formatPlan(d.fichier))
        return erreurUsage(
            erreurs,
            tl(QT_TRANSLATE_NOOP("LigneDeCommande",
                                 "format inconnu pour %1 : le nom doit finir par .svg, .pdf ou .dxf."),
               entreGuillemets(d.fichier)));
    // Nothing returned means the line is valid and d describes the request.
    return std::nullopt;
}

// --clavier: the keyboard table of the design just loaded, in its own
// temperament or in the one of the Scala file `scala`. A temperament that
// cannot be read fails the command: a table in equal temperament would pass
// for the one asked for.
int tableClavierSurSortie(const std::string &scala, std::ostream &sortie, std::ostream &erreurs) {
    if (!scala.empty()) {
        std::vector<uint8_t> octets;
        // The Scala file is read with a size limit of 65536, and a failed read is reported with
        // its cause.
        const ResultatFichier r = lisFichierRegulier(scala, 65536, octets);
        if (!r.ok()) {
            erreurs << prefixeErreur()
                    << QCoreApplication::translate("LigneDeCommande", "le fichier Scala %1 ne peut \xC3\xAAtre lu : %2.")
                           .arg(q(entreGuillemets(scala)), q(texteCause(r)))
                           .toStdString()
                    << "\n";
            return 2;
        }
        const LectureScala l = litScala(std::string(octets.begin(), octets.end()));
        if (!l.temperament) {
            erreurs << prefixeErreur()
                    << QCoreApplication::translate("LigneDeCommande", "le fichier Scala %1 est refus\xC3\xA9, ligne %2 : %3.")
                           .arg(q(entreGuillemets(scala)))
                           .arg(l.ligne)
                           .arg(q(l.motif))
                           .toStdString()
                    << "\n";
            return 2;
        }
        Temperament t = *l.temperament;
        // Only the steps come from the file; the design's own tonic is kept.
        t.tonique = D.TemperamentClavier.tonique;
        D.TemperamentClavier = t;
        // The new temperament is announced as a changed input before calculeConception recomputes
        // the keyboard.
        entreesModifiees();
    } else if (const EchecTemperament &e = echecTemperament(); !e.chemin.empty()) {
        erreurs << prefixeErreur()
                << (e.ligne > 0 ? QCoreApplication::translate("LigneDeCommande",
                                                              "le fichier du temp\xC3\xA9rament %1 est refus\xC3\xA9, ligne %2 : %3.")
                                      .arg(q(entreGuillemets(e.chemin)))
                                      .arg(e.ligne)
                                      .arg(q(e.raison))
                                : QCoreApplication::translate("LigneDeCommande",
                                                              "le fichier du temp\xC3\xA9rament %1 ne peut \xC3\xAAtre lu : %2.")
                                      .arg(q(entreGuillemets(e.chemin)), q(e.raison)))
                       .toStdString()
                << "\n";
        return 2;
    }
    calculeConception();
    sortie << csvClavier(tableClavier());
    return 0;
}

} // namespace

// Validation only: the filled request is discarded, and the result is what analyseLigne returns.
std::optional<int> verifieLigneDeCommande(const std::vector<std::string> &args, std::ostream &sortie,
                                          std::ostream &erreurs) {
    DemandeExport d;
    return analyseLigne(args, sortie, erreurs, d);
}

std::optional<int> lanceSansFenetre(const std::vector<std::string> &args, std::ostream &sortie,
                                    std::ostream &erreurs) {
    if (args.empty()) return std::nullopt;
    DemandeExport d;
    if (const auto code = analyseLigne(args, sortie, erreurs, d)) return code;
    // The tables of tensions and keys use the top view as the current tab; --pieces gives -1 here,
    // which its path never reads.
    const int onglet = d.tensions || d.clavier ? OngletDessus : ongletDeNom(d.vue);
    const std::string &fichier = d.fichier;
    std::string design = d.design;

    if (!d.avecDesign) {
        // The design the window would open, read from the settings without writing them.
        auto reglages = reglagesUtilisateur();
        // The settings are only read, so the window's stored choices are left as they are.
        std::string dossier = reglages->lit(SectionDemarrage, "Chemin_initial");
        if (dossier.empty()) {
            erreurs << prefixeErreur()
                    << tl(QT_TRANSLATE_NOOP(
                           "LigneDeCommande",
                           "aucun dossier de conceptions n'est choisi ; indiquer la vielle avec "
                           "--design CONCEPTION.zlm."))
                    << "\n";
            return 1;
        }
        if (dossier.back() != '/' && dossier.back() != '\\') dossier += '/';
        // As the window does: the last design opened, or the default one, always
        // taken from the designs' folder whatever folder its stored path names.
        const std::string recent = reglages->lit(SectionDemarrage, "chemin1");
        // Only the file name of the stored recent path is kept and joined to the designs' folder:
        // a recent path ending in "Essai.zlm" gives "<folder>/Essai.zlm", and no recent entry
        // gives "Defaut.zlm".
        design = dossier + (NomFichier(recent).empty() ? std::string("Defaut.zlm") : NomFichier(recent));
    }
    const QFileInfo fi(q(design));
    if (!fi.exists()) {
        erreurs << prefixeErreur()
                << tl(QT_TRANSLATE_NOOP("LigneDeCommande", "impossible d'ouvrir la conception %1 : "),
                      entreGuillemets(design))
                << traduit(texteErreur(FichierIntrouvable)) << ".\n";
        return 1;
    }
    // The design's own folder becomes the designs' folder, with a trailing slash, and that is
    // where DEFAUT.3d is looked for.
    D.CheminInitial = fi.absolutePath().toStdString() + "/";
    // Views and calculations are installed before the configuration and the design are loaded into
    // them.
    installeVuesEtCalculs();
    // The element colours come from the drawing configuration beside the design;
    // without one the plan is drawn in the colours it has.
    (void)ChargeConfig(D.CheminInitial + "DEFAUT.3d");
    // A non-zero result is the error code, and dernierEchec names the file that failed and why.
    if (const int r = chargeConception(fi.absoluteFilePath().toStdString()); r != 0) {
        // The file that failed is named: the design itself, or a file it names.
        const EchecFichier &e = dernierEchec();
        // A recorded reason is preferred; otherwise the code's translated text is used.
        const std::string raison = e.raison.empty() ? traduit(texteErreur(r)) : e.raison;
        if (e.chemin.empty() || e.chemin == fi.absoluteFilePath().toStdString())
            erreurs << prefixeErreur()
                    << tl(QT_TRANSLATE_NOOP("LigneDeCommande", "impossible d'ouvrir la conception %1 : "),
                          entreGuillemets(design))
                    << raison << ".\n";
        else
            erreurs << prefixeErreur()
                    << QCoreApplication::translate("LigneDeCommande",
                                                   "impossible d'ouvrir %1, que nomme la conception %2 : ")
                           .arg(q(entreGuillemets(e.chemin)), q(entreGuillemets(design)))
                           .toStdString()
                    << raison << ".\n";
        return 1;
    }
    if (d.tensions) {
        // A table from default strings would pass for the maker's: an unreadable
        // string file fails the command as a bad design file does.
        ReglagesCordes lus;
        int ligne = 0;
        std::string raison;
        // Only an unreadable file fails the command; any other state goes on with the strings the
        // design holds.
        if (litCordes(D.CheminVielle, lus, ligne, &raison) == EtatCordes::Illisible) {
            const std::string fichier = cheminCordes(D.CheminVielle);
            erreurs << prefixeErreur()
                    << (ligne > 0 ? QCoreApplication::translate("LigneDeCommande",
                                                                "le fichier des cordes %1 ne peut \xC3\xAA"
                                                                "tre lu (ligne %2).")
                                        .arg(q(entreGuillemets(fichier)))
                                        .arg(ligne)
                                  : QCoreApplication::translate("LigneDeCommande",
                                                                "le fichier des cordes %1 ne peut \xC3\xAA"
                                                                "tre lu (%2).")
                                        .arg(q(entreGuillemets(fichier)), q(raison)))
                           .toStdString()
                    << "\n";
            return 2;
        }
        if (d.cible > 0) {
            // Every string aims at the one tension; the table shows the gauges proposed for it.
            for (ReglageCorde &r : D.Cordes)
                r.tensionVisee = d.cible;
            // Every string's target is set first, then the proposed diameters are written into
            // D.Cordes, so the table computed below shows the tensions with those diameters.
            proposeDiametres(calculeTensions(), D.Cordes);
        }
        sortie << csvTensions(calculeTensions());
        return 0;
    }
    if (d.clavier) return tableClavierSurSortie(d.temperament, sortie, erreurs);
    if (!d.pieces.empty()) {
        int n = 0;
        const std::string erreur = exportePieces(d.pieces, &n);
        if (!erreur.empty()) {
            // Messages from exportePieces go through traduit before they are printed.
            erreurs << prefixeErreur() << traduit(erreur) << "\n";
            return 1;
        }
        sortie << QCoreApplication::translate("LigneDeCommande", "%1 pi\xC3\xA8" "ces \xC3\xA9" "crites dans %2")
                      .arg(n)
                      .arg(q(d.pieces))
                      .toStdString()
               << "\n";
        return 0;
    }
    // The current tab is set to the exported view before it is drawn.
    V.OngletCourant = onglet;
    const std::string erreur = exportePlan(onglet, fichier);
    if (!erreur.empty()) {
        erreurs << prefixeErreur() << traduit(erreur) << "\n";
        return 1;
    }
    // On success, the view's translated caption and the file name as given are printed on the
    // standard output.
    sortie << QCoreApplication::translate("LigneDeCommande", "Plan %1 \xC3\xA9"
                                                             "crit dans %2")
                  .arg(q(entreGuillemets(traduit(legendeOnglet(onglet)))), q(fichier))
                  .toStdString()
           << "\n";
    return 0;
}
