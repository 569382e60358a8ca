#pragma once
// The windows of the firm address book (layouts "Entreprises": EntreprisesList.ui, EntreprisesEdit.ui,
// EntreprisesSynthesis.ui), made for a document by its type's window factory.
namespace tav {
class Document;
}
class ListWindows;

// Makes and binds the windows of a AdressesEts; null for another document.
ListWindows* makeEntreprisesWindows(tav::Document* document);
