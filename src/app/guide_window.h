#pragma once
// The user guide, in a window of its own: one Markdown file per chapter with
// its pictures (built into the program under :/guide/fr and :/guide/en, the same
// file names in both), a contents list, and a search within the page. It speaks
// the interface's language and opens at the chapter of the tab on show.
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QWidget>

#include <string>

class QLabel;
class QLineEdit;
class QListWidget;
class QTextBrowser;
class Zelmaro;

// The chapter (its file name) that describes tab `onglet`; the first chapter
// for a tab that has none of its own.
QString chapitreOnglet(int onglet);

// The guide's folder in language `code` ("fr" or "en"; French for any other).
QUrl dossierGuide(const std::string &code);

// The chapters' file names in `dossier`, in reading order (their names start
// with their number).
QStringList chapitresGuide(const QUrl &dossier);

class FenetreGuide : public QWidget {
    Q_OBJECT
  public:
    explicit FenetreGuide(const std::string &langue, QWidget *parent = nullptr);

    // Shows chapter `fichier` (a file name of the guide's folder) from its top.
    void ouvreChapitre(const QString &fichier);
    // The file name of the chapter on show.
    QString chapitre() const;
    // Selects the next occurrence of `texte` after the selection (the previous
    // one when `arriere`), starting again from the other end of the chapter when
    // it meets one; false, with a word under the search field, when the chapter
    // has none.
    bool cherche(const QString &texte, bool arriere = false);

    QTextBrowser *texte() const { return texte_; }
    QListWidget *sommaire() const { return sommaire_; }

  private:
    void suitSource(const QUrl &source);

    QUrl dossier_;
    QStringList chapitres_;
    QListWidget *sommaire_ = nullptr;
    QTextBrowser *texte_ = nullptr;
    QLineEdit *recherche_ = nullptr;
    QLabel *etat_ = nullptr;
};

// "?" › "Guide de l'utilisateur": the guide's window of `w` (made the first
// time, then brought back), at the chapter of the shown tab.
FenetreGuide *montreGuide(Zelmaro &w);
