/*
 * Scripted dialogs record each request and pop a queued answer, falling back to a fixed default
 * when the queue is empty. Each AppTest gets a new temporary folder with a designs subfolder and a
 * settings file. demarre can write the default files, points the start-up setting at that folder
 * and builds a new window. TearDown destroys the window before clearing the proposed-designs
 * folder and the global design state. The free helpers read the link name stored in a saved
 * instrument file and send a mouse press and release pair.
 */
#pragma once
// A throw-away design folder, settings store and scripted dialogs for driving the
// real main window offscreen.
#include "app/zelmaro_window.h"
#include "files/design_files.h"
#include "platform/dialogs.h"
#include "platform/settings_store.h"
#include "state/design_state.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMouseEvent>
#include <QSettings>
#include <QTemporaryDir>
#include <deque>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct DialoguesScriptes : Dialogues {
    // Answers are taken from the front. An empty queue makes the matching dialog return
    // std::nullopt.
    std::deque<std::optional<std::string>> reponsesOuvrir, reponsesEnregistrer;
    // Every request is recorded, including those for which no answer was queued.
    std::vector<DemandeFichier> demandesOuvrir, demandesEnregistrer;
    std::vector<std::string> messages;
    // This answer is returned each time nouveauChemin is called and is never used up.
    std::optional<std::string> reponseDossier;
    std::vector<std::string> dossiersProposes;
    // Unsaved-changes questions: answered in order, then "Ne pas enregistrer".
    std::deque<ReponseModifications> reponsesModifications;
    std::vector<std::string> questions;
    // Offers of a recovery copy: answered in order, then "Plus tard".
    std::deque<ReponseRecuperation> reponsesRecuperation;
    std::vector<std::string> questionsRecuperation;

    std::optional<std::string> ouvrirFichier(const DemandeFichier &d) override {
        demandesOuvrir.push_back(d);
        if (reponsesOuvrir.empty()) return std::nullopt;
        auto r = reponsesOuvrir.front();
        reponsesOuvrir.pop_front();
        return r;
    }
    std::optional<std::string> enregistrerFichier(const DemandeFichier &d) override {
        demandesEnregistrer.push_back(d);
        if (reponsesEnregistrer.empty()) return std::nullopt;
        auto r = reponsesEnregistrer.front();
        reponsesEnregistrer.pop_front();
        return r;
    }
    void information(const std::string &m) override { messages.push_back(m); }
    std::optional<std::string> nouveauChemin(const std::string &propose) override {
        dossiersProposes.push_back(propose);
        return reponseDossier;
    }
    ReponseModifications questionModifications(const std::string &m) override {
        questions.push_back(m);
        if (reponsesModifications.empty()) return ReponseModifications::NePasEnregistrer;
        const ReponseModifications r = reponsesModifications.front();
        reponsesModifications.pop_front();
        return r;
    }
    ReponseRecuperation questionRecuperation(const std::string &m) override {
        questionsRecuperation.push_back(m);
        if (reponsesRecuperation.empty()) return ReponseRecuperation::PlusTard;
        const ReponseRecuperation r = reponsesRecuperation.front();
        reponsesRecuperation.pop_front();
        return r;
    }
};

// Writes a valid set of default files (instrument, keyboard, bridges, drawing
// configuration) from the start-up design state into `dossier` (ending with '/').
inline void ecritDefauts(const std::string &dossier, const std::string &lienClavier = "Defaut.cla",
                         const std::string &lienChevalets = "Defaut.che") {
    // The reset beforehand makes the files come from the start-up state. The reset at the end
    // leaves the test with a fresh state instead of what was written.
    ResetDesign();
    D.CheminInitial = dossier;
    // Sets PtDX[0] to 0 and PtDX[1] to 100.
    for (int i = 0; i <= 1; ++i) D.PtDX[static_cast<std::size_t>(i)] = 100.0 * i;
    // Fills columns 1 to 8 of rows 1 and 2 of GrilleAxe with "10"; column 4 of row 1 is then
    // raised to "200" below.
    for (std::size_t i = 1; i <= 8; ++i) D.GrilleAxe[1][i] = D.GrilleAxe[2][i] = "10";
    // A wheel large enough for "OK" to place it under the string with no part
    // of negative length, so that loading this design leaves the normal caption.
    D.GrilleAxe[1][4] = "200";
    D.CheminClavier = lienClavier;
    D.CheminChevalets = lienChevalets;
    // A failed assertion returns from this helper only. It skips the remaining writes and the
    // final ResetDesign.
    ASSERT_EQ(EnregVielle(dossier + "Defaut.zlm"), 0);
    ASSERT_EQ(EnregClavier(dossier + "Defaut.cla"), 0);
    ASSERT_EQ(EnregChevalets(dossier + "Defaut.che"), 0);
    ASSERT_EQ(EnregConfig(dossier + "DEFAUT.3d"), 0);
    ResetDesign();
}

inline std::string lienClavierDe(const std::string &zlm) {
    QFile f(QString::fromStdString(zlm));
    if (!f.open(QIODevice::ReadOnly)) return "?";
    const QByteArray b = f.readAll();
    // Gives "?" when the file cannot be opened or its size is not TailleInstrument. Otherwise it
    // decodes the 50 bytes starting at offset 1266.
    if (b.size() != TailleInstrument) return "?";
    Bytes<50> l{};
    for (int i = 0; i < 50; ++i) l[static_cast<std::size_t>(i)] = static_cast<uint8_t>(b[1266 + i]);
    return decodeLien(l);
}

class AppTest : public ::testing::Test {
  protected:
    QTemporaryDir tmp;
    std::string dossier; // design folder, ends with '/'
    std::string ini;
    std::unique_ptr<Reglages> reglages;
    DialoguesScriptes dlg;
    // w is declared after reglages and dlg, which the window is built on, so it is destroyed
    // before them.
    std::unique_ptr<Zelmaro> w;

    void SetUp() override {
        ASSERT_TRUE(tmp.isValid());
        QDir(tmp.path()).mkpath(QStringLiteral("designs"));
        dossier = (tmp.path() + QStringLiteral("/designs/")).toStdString();
        ini = (tmp.path() + QStringLiteral("/reglages.ini")).toStdString();
        reglages = reglagesFichier(ini);
        // Only the path is set here; the propose folder is not created.
        Zelmaro::setDossierConceptions((tmp.path() + QStringLiteral("/propose/")).toStdString());
        ResetDesign();
    }
    void TearDown() override {
        w.reset();
        Zelmaro::setDossierConceptions("");
        ResetDesign();
    }

    // Every setting written and read through these helpers lives in SectionDemarrage.
    void regle(const std::string &cle, const std::string &v) { reglages->ecrit(SectionDemarrage, cle, v); }
    std::string lit(const std::string &cle) { return reglages->lit(SectionDemarrage, cle); }

    // The project's own default design (data/) copied into the design folder.
    void copieDefautDuProjet() {
        const QDir data(QStringLiteral(ZEL_SOURCE_DIR "/data"));
        for (const char *f : {"Defaut.zlm", "Defaut.cla", "Defaut.che", "DEFAUT.3d"}) {
            const QString cible = QString::fromStdString(dossier) + QLatin1String(f);
            // The existing target is removed first because QFile::copy does not overwrite a file
            // that already exists.
            QFile::remove(cible);
            QFile::copy(data.filePath(QLatin1String(f)), cible);
        }
    }

    // A window on the design folder with default files; true when it started.
    bool demarre(bool avecDefauts = true) {
        // With avecDefauts false, the test provides its own files in the design folder.
        if (avecDefauts) ecritDefauts(dossier);
        regle("Chemin_initial", dossier);
        return nouvelleFenetre();
    }
    bool nouvelleFenetre() {
        // The old window is destroyed before the design state is reset and a new window is built.
        w.reset();
        ResetDesign();
        w = std::make_unique<Zelmaro>(*reglages, dlg);
        // The program-end hook does nothing here, so ending the program inside a test leaves the
        // test process running.
        w->finProgramme = [] {};
        const bool ok = w->demarre();
        // The window is sized and shown only when it started; the result is returned either way.
        if (ok) {
            w->resize(1200, 800);
            w->show();
        }
        return ok;
    }
    void copie(const std::string &de, const std::string &vers) {
        // Both names are relative to dossier. The target is removed first because QFile::copy will
        // not replace it.
        QFile::remove(QString::fromStdString(dossier + vers));
        ASSERT_TRUE(QFile::copy(QString::fromStdString(dossier + de), QString::fromStdString(dossier + vers)));
    }
};

inline void clic(QWidget *w, QPoint p, Qt::MouseButton b = Qt::LeftButton, Qt::KeyboardModifiers m = Qt::NoModifier) {
    const QPointF lp(p);
    // The press holds button b, and the release at the same point holds no button. Both events
    // carry the same global position, mapped from w.
    QMouseEvent press(QEvent::MouseButtonPress, lp, w->mapToGlobal(lp), b, b, m);
    QApplication::sendEvent(w, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, lp, w->mapToGlobal(lp), b, Qt::NoButton, m);
    QApplication::sendEvent(w, &release);
}
