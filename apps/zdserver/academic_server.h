#pragma once
// The demo academic system: `zdserver academic --port N [options]`.
//
// A small HTTP server on 127.0.0.1 that answers the exchange of libZActDocen.so (see
// src/academic/act_docen.h and src/academic/README.md). It is meant for demos and tests.

// Runs the server until the process is killed. argv[0] is the word "academic"; the options
// follow it. Returns a process exit code: 2 for bad options (message on stderr), 1 when the
// socket cannot be opened; it does not return otherwise.
int runAcademicServer(int argc, char** argv);
