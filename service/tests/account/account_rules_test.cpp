// Pure rules behind codes, mail formatting, report fields and throttling.
#include <gtest/gtest.h>

#include "auth/code_text.h"
#include "feedback/rate_window.h"
#include "feedback/report_fields.h"
#include "http/api_error.h"
#include "mail/mail_message.h"
#include "mail/message_file_name.h"

namespace zumbra {
namespace {

// The cases accept six digits with one blank between the groups or with blanks around them. A
// dash, a letter, the wrong number of digits and empty text give no code.
TEST(CodeText, ParsesSixDigitsWithOrWithoutTheBlank) {
  struct Case {
    const char* typed;
    std::optional<std::string> digits;
  };
  // "000001" keeps its leading zeros, so the code is handled as text, not as a number.
  const std::vector<Case> cases = {
      {"123 456", "123456"},     {"123456", "123456"},      {" 000 001 ", "000001"},
      {"12345", std::nullopt},   {"1234567", std::nullopt}, {"12a456", std::nullopt},
      {"123-456", std::nullopt}, {"", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(auth::parse_code_text(c.typed), c.digits) << c.typed;
}

// Four random bytes must map to a six-digit code with leading zeros kept. Draws at the top of the
// range are refused rather than folded back in, and a buffer shorter than four bytes gives no
// code.
TEST(CodeText, RandomBytesGiveSixDigitsAndBiasedDrawsAreRefused) {
  struct Case {
    auth::Bytes bytes;
    std::optional<std::string> code;
  };
  const std::vector<Case> cases = {
      {{0, 0, 0, 0}, "000000"},
      {{0, 0, 0, 42}, "000042"},
      {{0x00, 0x0F, 0x42, 0x3F}, "999999"},      // 999999
      {{0xFF, 0xF1, 0x3D, 0x7F}, "999999"},      // 4293999999, last unbiased value
      {{0xFF, 0xF1, 0x3D, 0x80}, std::nullopt},  // 4294000000
      {{0xFF, 0xFF, 0xFF, 0xFF}, std::nullopt},
      {{1, 2, 3}, std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(auth::code_from_random(c.bytes), c.code);
}

// Both length bounds of new_password_problem are checked, with the exact message the user reads.
TEST(CodeText, NewPasswordLengthCountsCharactersNotBytes) {
  EXPECT_EQ(auth::new_password_problem("1234567"), "A nova senha deve ter no mínimo 8 caracteres.");
  EXPECT_EQ(auth::new_password_problem("12345678"), std::nullopt);
  // Seven accented letters are fourteen bytes but still seven characters.
  EXPECT_EQ(auth::new_password_problem("ááááááá"), "A nova senha deve ter no mínimo 8 caracteres.");
  EXPECT_EQ(auth::new_password_problem(std::string(129, 'a')),
            "A nova senha deve ter no máximo 128 caracteres.");
}

// Each address either has a line break, an angle bracket, a space, no @, two @ signs or a domain
// without a dot, and each must be refused. A line break in the date header value is refused too.
TEST(MailMessage, RefusesAddressesThatCouldAddHeaders) {
  const mail::MailMessage base{"dono@exemplo.com.br", "Assunto", "texto"};
  for (const char* to : {"a@b.com\r\nBcc: x@y.com", "a@b.com>, <c@d.com", "sem-arroba", "a@b@c.com",
                         "a b@c.com", "a@semponto"}) {
    mail::MailMessage message = base;
    message.to = to;
    EXPECT_EQ(mail::format_message(message, "de@zumbra.app", "date", "id@z"), std::nullopt) << to;
  }
  EXPECT_EQ(mail::format_message(base, "de@zumbra.app", "date\r\nX: y", "id@z"), std::nullopt);
}

// Checks that lines end in CRLF, the To address is bracketed, the subject is sent as a UTF-8
// encoded-word, and any line starting with a dot gets one extra dot.
TEST(MailMessage, EncodesTheSubjectAndProtectsLinesStartingWithADot) {
  const auto text =
      mail::format_message({"dono@exemplo.com.br", "Código", "linha 1\n.\n..x\núltima"},
                           "de@zumbra.app", "Tue, 15 Dec 2026 13:15:00 +0000", "abc@zumbra");
  ASSERT_TRUE(text);
  EXPECT_NE(text->find("To: <dono@exemplo.com.br>\r\n"), std::string::npos);
  EXPECT_NE(text->find("Subject: =?UTF-8?B?Q8OzZGlnbw==?=\r\n"), std::string::npos);
  EXPECT_NE(text->find("\r\n\r\nlinha 1\r\n..\r\n...x\r\núltima\r\n"), std::string::npos);
}

TEST(MessageFileName, DatesAreUtc) {
  // 2026-12-15 13:15:00.123 UTC
  constexpr std::int64_t kInstant = 1797340500123;
  EXPECT_EQ(mail::rfc5322_date(kInstant), "Tue, 15 Dec 2026 13:15:00 +0000");
  // The file stem is the UTC instant down to milliseconds, followed by Z, a dash and the given
  // suffix.
  EXPECT_EQ(mail::message_file_stem(kInstant, "ab"), "20261215T131500123Z-ab");
}

TEST(ReportFields, CutsByCharactersWithoutSplittingOne) {
  // "ação" has four characters. Cutting at 2 keeps "aç" with its two-byte letter whole.
  EXPECT_EQ(feedback::cut_chars("ação", 2), "aç");
  EXPECT_EQ(feedback::cut_chars("ação", 10), "ação");
  EXPECT_EQ(feedback::cut_chars("", 3), "");
}

// Fields of the wrong JSON type throw ApiError instead of being converted. A problem report with
// no message is still accepted and stored with an empty one.
TEST(ReportFields, RefusesFieldsOfTheWrongType) {
  for (const auto& body : {nlohmann::json{{"message", 12}}, nlohmann::json{{"stack", {1, 2}}}}) {
    EXPECT_THROW(feedback::client_error_record(body), http::ApiError) << body.dump();
  }
  EXPECT_THROW(feedback::user_report_record({{"kind", "problem"}, {"steps", "x"}}), http::ApiError);
  EXPECT_THROW(feedback::user_report_record({{"kind", "problem"}, {"online", "sim"}}),
               http::ApiError);
  const auto empty_problem = feedback::user_report_record({{"kind", "problem"}});
  EXPECT_EQ(empty_problem["message"], "");
}

// The window allows 2 events per key over 60000 ms. The refused call at 2000 is not counted,
// otherwise the call at 60000 would also be refused. At 60500 the events at 1000 and 60000 fill
// the window.
TEST(RateWindow, AllowsTheLimitPerKeyAndForgetsOldEvents) {
  feedback::RateWindow window(2, 60000);
  EXPECT_TRUE(window.allow("a", 0));
  EXPECT_TRUE(window.allow("a", 1000));
  EXPECT_FALSE(window.allow("a", 2000));
  EXPECT_TRUE(window.allow("b", 2000));   // another client has its own share
  EXPECT_TRUE(window.allow("a", 60000));  // the first event left the window
  EXPECT_FALSE(window.allow("a", 60500));
}

}  // namespace
}  // namespace zumbra
