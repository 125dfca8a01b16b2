#include "platform/nouveau_chemin_dialog.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <QTreeView>
#include <QVBoxLayout>

namespace {
// "/home/x/Zelmaro/" and "/home/x/Zelmaro" name the same folder; the tree knows the second.
QString sansSeparateurFinal(const QString &d) {
    if (d.isEmpty()) return d;
    return QDir::cleanPath(QDir(d).absolutePath());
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

    modele_ = new QFileSystemModel(this);
    modele_->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Drives);
    modele_->setRootPath(QString());
    dossiers_ = new QTreeView(this);
    dossiers_->setObjectName(QStringLiteral("Dir1"));
    dossiers_->setModel(modele_);
    for (int c = 1; c < modele_->columnCount(); ++c) dossiers_->hideColumn(c);
    dossiers_->header()->hide();

    fichiers_ = new QListWidget(this);
    fichiers_->setObjectName(QStringLiteral("File1"));
    fichiers_->setFocusPolicy(Qt::NoFocus);

    ok_ = new QPushButton(QStringLiteral("OK"), this);
    ok_->setObjectName(QStringLiteral("Command1"));
    ok_->setDefault(true);

    auto *l = new QVBoxLayout(this);
    l->addWidget(message);
    l->addWidget(dossiers_, 3);
    l->addWidget(fichiers_, 2);
    l->addWidget(ok_, 0, Qt::AlignRight);
    resize(560, 520);

    connect(dossiers_->selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex &i) {
        const QString d = modele_->filePath(i);
        if (!placement_ && d != propose_) suitPropose_ = false; // the user's own choice from now on
        setChemin(d);
    });
    connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
    connect(modele_, &QFileSystemModel::directoryLoaded, this, [this](const QString &d) {
        if (suitPropose_ && (propose_ == d || propose_.startsWith(d))) montrePropose();
    });

    propose_ = sansSeparateurFinal(dossierPropose);
    setChemin(propose_);
    if (!propose_.isEmpty()) modele_->setRootPath(propose_); // read that branch first
    montrePropose();
    dossiers_->setFocus();
}

void NouveauChemin::montrePropose() {
    if (propose_.isEmpty() || !suitPropose_) return;
    const QModelIndex i = modele_->index(propose_);
    if (!i.isValid()) return;
    placement_ = true;
    for (QModelIndex p = i.parent(); p.isValid(); p = p.parent()) dossiers_->expand(p);
    dossiers_->expand(i);
    dossiers_->setCurrentIndex(i);
    dossiers_->scrollTo(i, QAbstractItemView::PositionAtCenter);
    placement_ = false;
}

void NouveauChemin::showEvent(QShowEvent *e) {
    QDialog::showEvent(e);
    // Once the tree has its size, centre the proposed folder again.
    QTimer::singleShot(0, this, [this] { montrePropose(); });
}

void NouveauChemin::setChemin(const QString &dossier) {
    chemin_ = dossier;
    fichiers_->clear();
    if (dossier.isEmpty()) return;
    const QStringList noms = QDir(dossier).entryList(
        {QStringLiteral("*.zlm"), QStringLiteral("*.cla"), QStringLiteral("*.che")}, QDir::Files, QDir::Name);
    fichiers_->addItems(noms);
}
