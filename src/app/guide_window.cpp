/*
 * Builds and drives the user guide window. The contents list is filled from the Markdown chapter
 * files of the language's resource folder, each titled by its first line, and the text browser
 * loads the chapter that is picked. Picking a row opens its chapter; when the browser's source
 * changes (a link followed), the selection follows under a signal blocker, so the two never call
 * each other in a loop. The search runs forward or backward and wraps once to the other end before
 * it reports nothing found. montreGuide reuses the guide window already made as a direct child of
 * the main window, and opens it at the current tab's chapter.
 */
#include "app/guide_window.h"
#include "app/zelmaro_window.h"
#include "platform/traduction_qt.h"
#include "state/design_state.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>
#include <QVBoxLayout>

namespace {

// QFile and QDir cannot read a "qrc" URL, so a resource becomes its ":/…" path; any other URL is
// taken as a local file.
QString cheminLocal(const QUrl &u) {
    return u.scheme() == QLatin1String("qrc") ? QLatin1Char(':') + u.path() : u.toLocalFile();
}

// A chapter's title: its first line, without the heading's "# ".
QString titreChapitre(const QUrl &dossier, const QString &fichier) {
    // For example, "qrc:/guide/fr/" resolved with "03-dessus.md" gives ":/guide/fr/03-dessus.md".
    // A file that cannot be opened is titled by its file name.
    QFile f(cheminLocal(dossier.resolved(QUrl(fichier))));
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) return fichier;
    QString ligne = QString::fromUtf8(f.readLine()).trimmed();
    // Strips every leading '#', so "## Profil" and "# Profil" both give "Profil". A line made only
    // of '#' falls back to the file name.
    while (ligne.startsWith(QLatin1Char('#')))
        ligne.remove(0, 1);
    ligne = ligne.trimmed();
    return ligne.isEmpty() ? fichier : ligne;
}

} // namespace

// The guide's resource lives in a static library: it is registered by hand.
static void initGuide() {
    // A function-local static runs its initialiser once, so every later call to dossierGuide skips
    // the registration.
    static const bool fait = [] {
        Q_INIT_RESOURCE(zelmaro_guide);
        return true;
    }();
    (void)fait;
}

QString chapitreOnglet(int onglet) {
    switch (onglet) {
    case OngletDessus: return QStringLiteral("03-dessus.md");
    case OngletProfil: return QStringLiteral("04-profil.md");
    case OngletArriere: return QStringLiteral("05-arriere.md");
    case Onglet3D: return QStringLiteral("06-3d.md");
    case OngletClavier: return QStringLiteral("07-clavier.md");
    default: return QStringLiteral("01-premier-demarrage.md");
    }
}

QUrl dossierGuide(const std::string &code) {
    initGuide();
    // The trailing slash is needed: resolved() replaces the last path segment, so without it a
    // chapter would resolve beside the language folder instead of inside it.
    return QUrl(code == "en" ? QStringLiteral("qrc:/guide/en/") : QStringLiteral("qrc:/guide/fr/"));
}

QStringList chapitresGuide(const QUrl &dossier) {
    // Sorting by name gives reading order because the names start with their number ("01-…",
    // "03-…").
    return QDir(cheminLocal(dossier)).entryList({QStringLiteral("*.md")}, QDir::Files, QDir::Name);
}

FenetreGuide::FenetreGuide(const std::string &langue, QWidget *parent)
    : QWidget(parent, Qt::Window), dossier_(dossierGuide(langue)), chapitres_(chapitresGuide(dossier_)) {
    setObjectName(QStringLiteral("FenetreGuide"));
    setWindowTitle(QCoreApplication::translate("Guide", "Zelmaro \xE2\x80\x94 Guide de l'utilisateur"));
    resize(1000, 720);

    sommaire_ = new QListWidget;
    sommaire_->setObjectName(QStringLiteral("Guide_Sommaire"));
    for (const QString &c : chapitres_) {
        auto *item = new QListWidgetItem(titreChapitre(dossier_, c), sommaire_);
        // The file name is kept in the item, since the shown text is the title.
        item->setData(Qt::UserRole, c);
    }
    texte_ = new QTextBrowser;
    texte_->setObjectName(QStringLiteral("Guide_Texte"));
    texte_->setOpenExternalLinks(true);
    // Lets pictures named by relative paths in the Markdown load from the chapter's own folder.
    texte_->setSearchPaths({cheminLocal(dossier_)});

    recherche_ = new QLineEdit;
    recherche_->setObjectName(QStringLiteral("Guide_Recherche"));
    recherche_->setPlaceholderText(QCoreApplication::translate("Guide", "Chercher dans la page"));
    recherche_->setClearButtonEnabled(true);
    auto *precedent = new QPushButton(QCoreApplication::translate("Guide", "P&r\xC3\xA9" "c\xC3\xA9" "dent"));
    precedent->setObjectName(QStringLiteral("Guide_Precedent"));
    auto *suivant = new QPushButton(QCoreApplication::translate("Guide", "&Suivant"));
    suivant->setObjectName(QStringLiteral("Guide_Suivant"));
    etat_ = new QLabel;
    etat_->setObjectName(QStringLiteral("Guide_Etat"));
    auto *libelle = new QLabel(QCoreApplication::translate("Guide", "&Chercher :"));
    libelle->setBuddy(recherche_);

    auto *barre = new QHBoxLayout;
    barre->addWidget(libelle);
    barre->addWidget(recherche_, 1);
    barre->addWidget(precedent);
    barre->addWidget(suivant);
    barre->addWidget(etat_);

    auto *partage = new QSplitter;
    partage->addWidget(sommaire_);
    partage->addWidget(texte_);
    partage->setStretchFactor(1, 1);
    partage->setSizes({240, 760});

    auto *l = new QVBoxLayout(this);
    l->addLayout(barre);
    l->addWidget(partage, 1);

    connect(sommaire_, &QListWidget::currentItemChanged, this, [this](QListWidgetItem *item) {
        // A row that already matches the chapter on show is not reloaded, which would send the
        // view back to its top.
        if (item && item->data(Qt::UserRole).toString() != chapitre())
            ouvreChapitre(item->data(Qt::UserRole).toString());
    });
    // A link from one chapter to another moves the contents list with it.
    connect(texte_, &QTextBrowser::sourceChanged, this, &FenetreGuide::suitSource);
    connect(recherche_, &QLineEdit::returnPressed, this, [this] { cherche(recherche_->text()); });
    connect(recherche_, &QLineEdit::textChanged, etat_, &QLabel::clear);
    connect(suivant, &QPushButton::clicked, this, [this] { cherche(recherche_->text()); });
    connect(precedent, &QPushButton::clicked, this, [this] { cherche(recherche_->text(), true); });
    auto *trouve = new QAction(this);
    trouve->setShortcuts(QKeySequence::keyBindings(QKeySequence::Find));
    connect(trouve, &QAction::triggered, this, [this] {
        recherche_->setFocus(Qt::ShortcutFocusReason);
        recherche_->selectAll();
    });
    addAction(trouve);
}

void FenetreGuide::ouvreChapitre(const QString &fichier) {
    // Loads the file as Markdown, then puts the cursor at the start so the next search begins at
    // the top.
    texte_->setSource(dossier_.resolved(QUrl(fichier)), QTextDocument::MarkdownResource);
    texte_->moveCursor(QTextCursor::Start);
}

QString FenetreGuide::chapitre() const {
    return texte_->source().fileName();
}

void FenetreGuide::suitSource(const QUrl &source) {
    // A source outside the chapter list leaves the selection where it is.
    const int i = static_cast<int>(chapitres_.indexOf(source.fileName()));
    if (i >= 0 && sommaire_->currentRow() != i) {
        // Without the blocker, currentItemChanged would call ouvreChapitre and reload the page the
        // link just opened.
        const QSignalBlocker bloque(sommaire_);
        sommaire_->setCurrentRow(i);
    }
    etat_->clear();
}

bool FenetreGuide::cherche(const QString &texte, bool arriere) {
    etat_->clear();
    if (texte.isEmpty()) return false;
    const QTextDocument::FindFlags sens = arriere ? QTextDocument::FindBackward : QTextDocument::FindFlags();
    if (texte_->find(texte, sens)) return true;
    // From the other end of the chapter.
    const QTextCursor garde = texte_->textCursor();
    texte_->moveCursor(arriere ? QTextCursor::End : QTextCursor::Start);
    if (texte_->find(texte, sens)) return true;
    texte_->setTextCursor(garde);
    etat_->setText(QCoreApplication::translate("Guide", "Introuvable dans ce chapitre"));
    return false;
}

FenetreGuide *montreGuide(Zelmaro &w) {
    // Finds the window by the object name its constructor sets; a second call therefore brings
    // back the same window.
    auto *g = w.findChild<FenetreGuide *>(QStringLiteral("FenetreGuide"), Qt::FindDirectChildrenOnly);
    if (!g) g = new FenetreGuide(langueAffichee(), &w);
    g->ouvreChapitre(chapitreOnglet(w.SSTab1()->currentIndex()));
    g->show();
    g->raise();
    g->activateWindow();
    return g;
}
