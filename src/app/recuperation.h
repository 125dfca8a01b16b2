#pragma once
// Recovery copies. While the design holds unsaved changes, the records a save
// would write are copied now and then into the program's data folder, so that a
// crash, a killed session or a power cut loses at most the last minute of work;
// the next start offers them back. The user's own files are never touched.
//
// Each running program keeps its copy in a folder of its own under the recovery
// folder, locked while it runs: a second program running at the same time
// neither offers nor overwrites it, and a copy kept for later is never replaced
// by the next session's. A copy is the three records and "recuperation.txt",
// which names the original files, the time of the last change and the record
// files. Every file goes through a temporary file and a rename, the text file
// last, and the record files carry a serial number in their name: a copy cut
// short leaves the previous one whole.
//
// The program only ever touches its own: a session folder carries a mark file
// from its creation, and a folder without it, a link, or a file that is not a
// regular one is never read, followed, offered or removed. A copy gives back
// only file names of the designs' folder.
//
// The window's thread only encodes the records; one background thread writes
// the files, the latest copy replacing one not yet written.
#include <QDateTime>
#include <QElapsedTimer>
#include <QObject>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class Dialogues;
class QTimer;

struct DelaisRecuperation {
    int calmeMs = 5000;       // a copy waits this long after the last change
    int intervalleMs = 60000; // and this long after the previous copy
};

// The user's recovery folder: "ZELMARO/recuperation/" in the data location
// (~/.local/share/ZELMARO/recuperation/ on Linux), named like the settings.
std::string dossierRecuperationUtilisateur();

// What a copy holds: the instrument, keyboard and bridge records, in that order,
// the paths they belong to, the string settings as the instrument's ".cordes"
// file would hold them, and when the design last changed. A copy written before
// the string settings were part of it has none: the instrument's own file then
// gives them, as a load does.
struct CopieRecuperation {
    std::array<std::vector<uint8_t>, 3> octets;
    std::array<std::string, 3> chemins;
    std::optional<std::string> cordes;
    // The keyboard's temperament as its ".temperament" file would hold it (empty:
    // equal temperament); a copy written before it was part of it has none, and
    // the keyboard's own file then gives it.
    std::optional<std::string> temperament;
    QDateTime modifie;
};

// The records a save would write now (the instrument with its copies of the
// drawing configuration) and the current paths.
CopieRecuperation copieCourante(const QDateTime &modifie);

// Reads the copy in `dossier` (a session folder) and checks it as a load would.
// On failure, `raison` says in French what is wrong.
bool lisCopie(const std::string &dossier, CopieRecuperation &copie, std::string &raison);

class Recuperation : public QObject {
    Q_OBJECT
  public:
    Recuperation(const std::string &dossier, DelaisRecuperation delais, QObject *parent = nullptr);
    ~Recuperation() override;

    // Whether the design holds unsaved changes, and whether a handle is being dragged.
    std::function<bool()> modifie;
    std::function<bool()> occupe;
    // Told once, with the folder and the reason, when copies cannot be written.
    std::function<void(const std::string &)> avertit;

    // After every change of the design (a step recorded, undone or redone).
    void modification();
    // After a save or a load: once nothing is left unsaved the copy goes, else
    // a new one (the paths may have changed) follows in due time.
    void etatEnregistre();
    // The changes are saved or given up: the copy goes now.
    void efface();
    // Encodes the design and hands it to the writing thread (what the timer does
    // when the delays are over). False when it equals the copy last written.
    bool copieMaintenant();
    // Waits until the writing thread is idle.
    void attendEcritures();

    // At start-up, before a design is opened: offers each copy left by a run that
    // ended without removing it, the most recent first. A damaged one is reported
    // and set aside; "Ignorer" deletes, "Plus tard" keeps. Returns the copy the
    // user chose to recover; `adopte` then makes it this session's copy.
    // Copies older than 30 days and all but the 20 most recent are removed on
    // the writing thread; temporary files left in the others go at once.
    std::optional<CopieRecuperation> proposeAuDemarrage(Dialogues &dialogues);
    void adopte();
    // The chosen copy could not be opened after all: reported and set aside.
    void refuse(Dialogues &dialogues, const std::string &raison);

    const std::string &dossier() const { return dossier_; }
    // This session's copy folder, empty while it has none.
    std::string dossierSession() const;

  private:
    class Depot;
    struct Candidat;
    void planifie();
    void echeance();
    void metDeCote(Candidat &c, Dialogues &dialogues, const std::string &nom, const std::string &raison);

    std::string dossier_;
    DelaisRecuperation delais_;
    QTimer *minuterie_ = nullptr;
    QElapsedTimer depuisCopie_;
    QDateTime derniereModification_;
    std::optional<CopieRecuperation> derniereEcrite_;
    std::unique_ptr<Depot> depot_;
    std::unique_ptr<Candidat> choisi_;
};
