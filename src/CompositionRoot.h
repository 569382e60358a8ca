#pragma once
// The document types as the application registers them: each type's factories with the
// document-type table, and what other subsystems add to a type (the logbook's exports and
// imports, its profile and synthesis windows). main.cpp calls it at start; the tests that
// check every document type alike call it too, so they see the documents the user gets.
void registerDocumentTypes();
