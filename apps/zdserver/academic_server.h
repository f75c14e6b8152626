#pragma once
// The demo academic system: `zdserver academic --port N [options]`.
//
// A small HTTP server on 127.0.0.1 only that answers the exchange of libZActDocen.so (see
// src/academic/README.md). One connection at a time, one request per connection. It runs
// until the process is killed.
//
// Options:
//   --port N            TCP port, 0 for any free one (required)
//   --log FILE          append every message received to FILE, one message per line
//                       (a backslash is written "\\", a carriage return "\r", a line feed "\n")
//   --credential X      the accepted credential (default "zd-demo-2026")
//   --operation X       the accepted X-Operacion (default "ACTUALIZA_CONTRATO")
//   --reply-code C      CODIGO of a successful answer (default "0")
//   --reply-error T     ERROR of a successful answer (default empty)
//   --reply-empty       answer a successful exchange with an empty body
//   --delay-ms N        wait N ms before answering each request
//   --probe-db BASE     before answering each message, try a write on the database BASE (a
//                       SQLite file or a postgresql:// URI) from a connection of its own,
//                       without waiting, and print "sonda de escritura: libre" or
//                       "sonda de escritura: ocupada: <reason>" (write_probe.h)
//
// Answers: wrong or missing credential → 401 with CODIGO 401 and "Credencial no válida";
// other operation → 400 with CODIGO 400 and "Operación desconocida: <op>"; a body that is not
// a well-formed ACTUALIZA_CONTRATO message → 400 with CODIGO 400 and "Mensaje no válido: ...";
// otherwise 200 with the configured reply. Other methods get 405, bodies without a
// Content-Length 411, bodies over 1 MiB 413.
//
// Standard output: first "zdserver academic: escuchando en http://127.0.0.1:<port>/", then
// one line per message received with the operation, the answer and the message — never
// the credential —, after the probe's line when --probe-db is given. Lines are flushed at
// once.

// Runs the server. argv[0] is the word "academic"; the options follow it (read as every
// zdserver command reads them, command_line.h). Bad options throw zdserver::UsageError.
// Returns a process exit code: 2 for an unwritable log, 1 when the socket cannot be opened or
// accepting fails (the reason on stderr); it does not return otherwise.
int runAcademicServer(int argc, char** argv);
