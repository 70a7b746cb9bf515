// The pause and cancellation requests as the iFood pages send them, and what is refused.
#include <gtest/gtest.h>

#include "http/api_error.h"
#include "marketplace/ifood_routes/cancellation_body.h"
#include "marketplace/ifood_routes/pause_body.h"

namespace zumbra::marketplace {
namespace {

using nlohmann::json;

// Runs the reader on the body and returns the refusal as code: message, checking that it was a
// 400. An accepted body is recorded as a test failure and gives an empty string. Any other
// exception escapes to gtest.
template <class Read>
std::string refusal(Read read, const json& body) {
  try {
    read(body);
  } catch (const http::ApiError& error) {
    EXPECT_EQ(error.status(), 400) << body.dump();
    return error.code() + ": " + error.message();
  }
  ADD_FAILURE() << "accepted " << body.dump();
  return "";
}

TEST(PauseRequestBody, TakesTheFourDurationsAndATrimmedReason) {
  for (const int minutes : {15, 30, 60, 120}) {
    const PauseRequest pause =
        read_pause_request({{"durationMinutes", minutes}, {"note", "  Falta de motoboys "}});
    EXPECT_EQ(pause.minutes, minutes);
    // The note is trimmed at both ends, here of two leading spaces and one trailing one.
    EXPECT_EQ(pause.note, "Falta de motoboys");
  }
  const std::string longest(255, 'a');
  EXPECT_EQ(read_pause_request({{"durationMinutes", 30}, {"note", longest}}).note, longest);
  // 255 characters, not bytes.
  std::string accented;
  // Each é is two bytes in UTF-8, so this 510-byte note is still accepted: the limit counts
  // characters.
  for (int i = 0; i < 255; ++i) accented += "é";
  EXPECT_EQ(read_pause_request({{"durationMinutes", 30}, {"note", accented}}).note, accented);
}

TEST(PauseRequestBody, RefusesOtherDurationsAndMissingOrOverlongReasons) {
  const std::string duration = "INVALID_FIELD: Escolha uma duração de 15, 30, 60 ou 120 minutos.";
  // A fraction (30.5), a numeric string, null and 1LL << 40, far past any int, all get the
  // duration sentence, as does a missing field.
  for (const json& minutes :
       {json(45), json(0), json(-15), json(30.5), json("30"), json(nullptr), json(1LL << 40)}) {
    EXPECT_EQ(refusal(read_pause_request, {{"durationMinutes", minutes}, {"note", "Chuva"}}),
              duration)
        << minutes.dump();
  }
  EXPECT_EQ(refusal(read_pause_request, {{"note", "Chuva"}}), duration);

  const std::string note = "INVALID_FIELD: Informe o motivo da pausa (até 255 caracteres).";
  // A pause note must be one line of text: a newline, a number, blank text and 256 characters are
  // all refused with the note sentence.
  for (const json& text :
       {json(""), json("   "), json(std::string(256, 'a')), json("duas\nlinhas"), json(7)}) {
    EXPECT_EQ(refusal(read_pause_request, {{"durationMinutes", 15}, {"note", text}}), note)
        << text.dump();
  }
  EXPECT_EQ(refusal(read_pause_request, {{"durationMinutes", 15}}), note);
}

TEST(CancellationAskBody, TakesTheCodeAndANoteOnlyWhenOneWasWritten) {
  const CancellationAsk with_note = read_cancellation_ask(
      {{"cancellationCode", "501"}, {"reason", "  Cliente desistiu.\nLigou às 19h. "}});
  EXPECT_EQ(with_note.code, "501");
  // Unlike the pause note, a cancellation note keeps its inner newline; only the ends are trimmed.
  EXPECT_EQ(with_note.note, "Cliente desistiu.\nLigou às 19h.");
  // Blank or null reasons, and a missing one, give no note rather than an empty one.
  for (const json& blank : {json("   "), json(nullptr)}) {
    EXPECT_EQ(read_cancellation_ask({{"cancellationCode", "502"}, {"reason", blank}}).note,
              std::nullopt)
        << blank.dump();
  }
  EXPECT_EQ(read_cancellation_ask({{"cancellationCode", "503"}}).note, std::nullopt);
  // A code may be up to 64 characters; 65 is refused below.
  EXPECT_EQ(read_cancellation_ask({{"cancellationCode", std::string(64, '9')}}).code,
            std::string(64, '9'));
  EXPECT_EQ(read_cancellation_ask({{"cancellationCode", "1"}, {"reason", std::string(255, 'x')}})
                .note->size(),
            255U);
}

TEST(CancellationAskBody, RefusesAMissingCodeAndAnOverlongNote) {
  const std::string code = "INVALID_FIELD: Escolha um dos motivos de cancelamento do iFood.";
  // A code must be non-blank text of one line and at most 64 characters. The number 501 is refused
  // even though the text 501 is accepted.
  for (const json& value : {json(""), json("  "), json(501), json(std::string(65, '9')),
                            json("50\n1"), json(nullptr)}) {
    EXPECT_EQ(refusal(read_cancellation_ask, {{"cancellationCode", value}}), code) << value.dump();
  }
  EXPECT_EQ(refusal(read_cancellation_ask, json::object()), code);
  EXPECT_EQ(refusal(read_cancellation_ask,
                    {{"cancellationCode", "501"}, {"reason", std::string(256, 'x')}}),
            "INVALID_FIELD: A observação do cancelamento aceita no máximo 255 caracteres.");
  // A reason of the wrong type has its own sentence, apart from the length one.
  EXPECT_EQ(refusal(read_cancellation_ask, {{"cancellationCode", "501"}, {"reason", 3}}),
            "INVALID_FIELD: A observação do cancelamento deve ser um texto.");
}

}  // namespace
}  // namespace zumbra::marketplace
