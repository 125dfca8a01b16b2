/*
 * Asks for the folder of the design files. The path field holds the answer, and a QFileSystemModel
 * tree, filled in the background, is steered to the field's folder or its nearest existing parent.
 * cible_ is the folder the tree should show, and suitCible_ says whether it still follows it: the
 * tree is re-placed each time the model reads a folder on the way, until the user picks a folder
 * in the tree. placement_ marks the moves made by code, so they neither rewrite the field nor stop
 * the following. "OK" takes the field's folder and offers to create it when it is missing.
 */
#include "platform/nouveau_chemin_dialog.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QTreeView>
#include <QVBoxLayout>

namespace {
// "/home/x/Zelmaro/" and "/home/x/Zelmaro" name the same folder; the tree knows the second.
QString sansSeparateurFinal(const QString &d) {
    // An empty text stays empty rather than becoming the current folder. A relative path is made
    // absolute, and cleanPath uses '/' and drops trailing separators and "..": "/home/x/Zelmaro/"
    // becomes "/home/x/Zelmaro".
    const QString t = d.trimmed();
    if (t.isEmpty()) return t;
    return QDir::cleanPath(QDir(t).absolutePath());
}

// The folder itself when it exists, else the nearest of its parents that does.
QString existantLePlusProche(QString d) {
    // Climbs one parent at a time: "/home/x/neuf/a" with only "/home/x" existing gives "/home/x".
    // At a root, path() returns the path itself, and a root that does not exist gives an empty
    // string.
    while (!d.isEmpty() && !QFileInfo(d).isDir()) {
        const QString parent = QFileInfo(d).path();
        if (parent == d) return {};
        d = parent;
    }
    return d;
}
} // namespace

NouveauChemin::NouveauChemin(const QString &dossierPropose, QWidget *parent) : QDialog(parent) {
    setObjectName(QStringLiteral("Nouveau_chemin"));
    setWindowTitle(QCoreApplication::translate("Zelmaro", "Changement de répertoire par défaut"));
    setModal(true);

    auto *message = new QLabel(
        QCoreApplication::translate("Zelmaro",
                                    "     Entrer le nom du répertoire où trouver les fichiers       ") +
            QStringLiteral("\"*.ZLM, *.CLA, *.CHE\"") +
            QCoreApplication::translate(
                "Zelmaro",
                ":le programme ZELMARO s'arrêtera, vous devrez le redémarrer pour que ce paramètre "
                "prenne effet."),
        this);
    message->setObjectName(QStringLiteral("Label1"));
    message->setAlignment(Qt::AlignCenter);
    message->setWordWrap(true);

    champ_ = new QLineEdit(this);
    champ_->setObjectName(QStringLiteral("Text1"));
    champ_->setAccessibleName(tr("Répertoire"));

    modele_ = new QFileSystemModel(this);
    // Only folders and drives appear in the tree, without "." and "..".
    modele_->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Drives);
    modele_->setReadOnly(false); // a new folder is named in the tree
    // An empty root path starts the model at the top, with the drives.
    modele_->setRootPath(QString());
    dossiers_ = new QTreeView(this);
    dossiers_->setObjectName(QStringLiteral("Dir1"));
    dossiers_->setModel(modele_);
    // Renaming happens only through the edit key, which nouveauDossier opens itself.
    dossiers_->setEditTriggers(QAbstractItemView::EditKeyPressed);
    // Only the name column is shown.
    for (int c = 1; c < modele_->columnCount(); ++c)
        dossiers_->hideColumn(c);
    dossiers_->header()->hide();

    fichiers_ = new QListWidget(this);
    fichiers_->setObjectName(QStringLiteral("File1"));
    // The list only shows files; it takes no focus.
    fichiers_->setFocusPolicy(Qt::NoFocus);

    nouveau_ = new QPushButton(tr("Nouveau dossier"), this);
    nouveau_->setObjectName(QStringLiteral("CdeNouveauDossier"));
    // With autoDefault off, Enter in the field reaches OK, the only default button.
    nouveau_->setAutoDefault(false);
    ok_ = new QPushButton(QStringLiteral("OK"), this);
    ok_->setObjectName(QStringLiteral("Command1"));
    ok_->setDefault(true);
    annuler_ = new QPushButton(tr("Annuler"), this);
    annuler_->setObjectName(QStringLiteral("CdeAnnuler"));
    // Same as for nouveau_: Enter must not cancel.
    annuler_->setAutoDefault(false);

    auto *boutons = new QHBoxLayout;
    boutons->addWidget(nouveau_);
    boutons->addStretch(1);
    boutons->addWidget(ok_);
    boutons->addWidget(annuler_);
    auto *l = new QVBoxLayout(this);
    l->addWidget(message);
    l->addWidget(champ_);
    l->addWidget(dossiers_, 3);
    l->addWidget(fichiers_, 2);
    l->addLayout(boutons);
    resize(560, 560);

    // Replaceable by a test, so valide and nouveauDossier can run without a message box.
    confirme = [this](const QString &question) {
        return QMessageBox::question(this, windowTitle(), question, QMessageBox::Yes | QMessageBox::No,
                                     QMessageBox::Yes) == QMessageBox::Yes;
    };
    informe = [this](const QString &m) { QMessageBox::warning(this, windowTitle(), m); };

    connect(dossiers_->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex &i) {
                // Selections made by montreCible are ignored here, and so is an invalid index from
                // a cleared selection.
                if (placement_ || !i.isValid()) return;
                suitCible_ = false; // the user's own choice from now on
                setChemin(modele_->filePath(i));
            });
    // textEdited fires only on the user's typing, so setChemin's setText does not loop back here.
    connect(champ_, &QLineEdit::textEdited, this, [this] {
        cibleChamp();
        listeFichiersDe(chemin());
    });
    connect(modele_, &QFileSystemModel::directoryLoaded, this, [this](const QString &d) {
        // The model reports each folder it has read. A folder that is cible_ or a string prefix of
        // it may now let the tree go one level deeper, so the placement is tried again.
        if (suitCible_ && (cible_ == d || cible_.startsWith(d))) montreCible();
    });
    // A new folder renamed in the tree: the field follows.
    connect(modele_, &QFileSystemModel::fileRenamed, this,
            [this](const QString &dossier, const QString &ancien, const QString &nouveau) {
                // The new folder is current and therefore in the field; when its name is edited in
                // the tree, the field takes the new name.
                if (QDir(dossier).filePath(ancien) == chemin()) setChemin(QDir(dossier).filePath(nouveau));
            });
    connect(nouveau_, &QPushButton::clicked, this, &NouveauChemin::nouveauDossier);
    connect(ok_, &QPushButton::clicked, this, &NouveauChemin::valide);
    connect(annuler_, &QPushButton::clicked, this, &QDialog::reject);

    // The proposed folder goes into the field even if it does not exist. The tree is then aimed at
    // it or at its nearest existing parent.
    setChemin(sansSeparateurFinal(dossierPropose));
    cibleChamp();
    champ_->setFocus();
}

QString NouveauChemin::chemin() const {
    return sansSeparateurFinal(champ_->text());
}

void NouveauChemin::setChemin(const QString &dossier) {
    // The field shows the platform's separators, which chemin() turns back to '/'.
    champ_->setText(QDir::toNativeSeparators(dossier));
    listeFichiersDe(dossier);
}

void NouveauChemin::cibleChamp() {
    cible_ = existantLePlusProche(chemin());
    suitCible_ = true;
    // Making the target the model's root path makes the model read that branch first.
    if (!cible_.isEmpty()) modele_->setRootPath(cible_); // read that branch first
    // A first try: if the branch is not read yet, directoryLoaded calls montreCible again later.
    montreCible();
}

void NouveauChemin::montreCible() {
    if (cible_.isEmpty() || !suitCible_) return;
    const QModelIndex i = modele_->index(cible_);
    // The index stays invalid until the model has read down to the folder; the next
    // directoryLoaded retries.
    if (!i.isValid()) return;
    // Raised so that the currentChanged handler ignores this selection.
    placement_ = true;
    for (QModelIndex p = i.parent(); p.isValid(); p = p.parent())
        dossiers_->expand(p);
    dossiers_->expand(i);
    dossiers_->setCurrentIndex(i);
    dossiers_->scrollTo(i, QAbstractItemView::PositionAtCenter);
    placement_ = false;
}

void NouveauChemin::showEvent(QShowEvent *e) {
    QDialog::showEvent(e);
    // Once the tree has its size, centre the folder again.
    QTimer::singleShot(0, this, [this] { montreCible(); });
}

void NouveauChemin::listeFichiersDe(const QString &dossier) {
    fichiers_->clear();
    // An empty path just clears the list.
    if (dossier.isEmpty()) return;
    // Only files matching the three design patterns, sorted by name.
    const QStringList noms = QDir(dossier).entryList(
        {QStringLiteral("*.zlm"), QStringLiteral("*.cla"), QStringLiteral("*.che")}, QDir::Files, QDir::Name);
    fichiers_->addItems(noms);
}

// "Nouveau dossier" inside the folder chosen in the tree, its name ready to be typed.
void NouveauChemin::nouveauDossier() {
    QModelIndex parent = dossiers_->currentIndex();
    // With no folder selected in the tree, the nearest existing folder of the field is used.
    if (!parent.isValid()) parent = modele_->index(existantLePlusProche(chemin()));
    if (!parent.isValid()) return;
    const QDir dans(modele_->filePath(parent));
    QString nom = tr("Nouveau dossier");
    // An existing name gets a number: "Nouveau dossier", then "Nouveau dossier (2)", "Nouveau
    // dossier (3)" and so on.
    for (int n = 2; dans.exists(nom); ++n)
        nom = tr("Nouveau dossier") + QStringLiteral(" (%1)").arg(n);
    // Created through the model, so the tree shows the folder and fileRenamed reports its
    // renaming.
    const QModelIndex i = modele_->mkdir(parent, nom);
    if (!i.isValid()) {
        informe(tr("Le dossier « %1 » n'a pas pu être créé dans %2.")
                    .arg(nom, QDir::toNativeSeparators(dans.path())));
        return;
    }
    dossiers_->expand(parent);
    // placement_ is false here, so the currentChanged handler puts the new folder in the field and
    // stops following the target.
    dossiers_->setCurrentIndex(i); // into the field, as a folder picked by the user
    dossiers_->scrollTo(i);
    dossiers_->setFocus();
    // The name editor opens at once; typing replaces "Nouveau dossier".
    dossiers_->edit(i);
}

// "OK": the folder of the field, created first when it does not exist and the
// user agrees to it.
void NouveauChemin::valide() {
    const QString d = chemin();
    // An empty field does nothing, and the dialog stays open.
    if (d.isEmpty()) return;
    const QFileInfo fi(d);
    const QString affiche = QDir::toNativeSeparators(d);
    // A path naming a file is refused with a message.
    if (fi.exists() && !fi.isDir()) {
        informe(tr("« %1 » est un fichier, pas un répertoire.").arg(affiche));
        return;
    }
    if (!fi.exists()) {
        if (!confirme(tr("Le répertoire « %1 » n'existe pas. Le créer ?").arg(affiche))) return;
        // mkpath creates every missing level. A refusal or a failure leaves the dialog open.
        if (!QDir().mkpath(d)) {
            informe(tr("Le répertoire « %1 » n'a pas pu être créé.").arg(affiche));
            return;
        }
    }
    // Reached only when the folder exists, so chemin() is a real folder when exec() returns
    // Accepted.
    accept();
}
