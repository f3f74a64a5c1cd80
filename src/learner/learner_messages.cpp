/*
 * Builds the texts of the learner and lesson screens. Each message has one Wording of three texts,
 * one per interface language, and content::inLanguage picks the text. Texts with values go through
 * compose, which puts those values in place of "%1" and "%2". Fixed texts are copied as picked.
 * Line breaks are carriage returns inside the texts.
 */
#include "learner/learner_messages.h"

namespace learner {

namespace {

using content::Language;
using content::Wording;

// Replaces each "%1" and "%2" of the wording.
std::string compose(Language language, const Wording& wording, std::string_view first,
                    std::string_view second = {}) {
    // Scans the picked text once. "%1" becomes first and "%2" becomes second, which is empty when
    // not given. Any other '%', including one at the very end, is copied as it stands, so
    // "a%1b%2c%" with "x" and "y" gives "axbyc%".
    const std::string_view text = content::inLanguage(language, wording);
    std::string result;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 1 < text.size() && (text[i + 1] == '1' || text[i + 1] == '2')) {
            result += text[i + 1] == '1' ? first : second;
            ++i;
        } else {
            result += text[i];
        }
    }
    return result;
}

// One wording per Refusal value, each built once on first use. Only the too-long and the two
// not-encodable wordings contain "%1".
const Wording& refusalWording(Refusal refusal) {
    static const Wording emptyLogin{"Введите login", "Login таңдаңыз ", "Enter login"};
    static const Wording emptyName{"Выберите фамилию из списка", "Аты-жөніңізді таңдаңыз ",
                                   "Select your name"};
    static const Wording noSuchLearner{"Login неверен", "Login қате ", "Login error"};
    static const Wording loginTaken{"Такой login уже существует", "Бұл login бар ",
                                    "This login exist"};
    static const Wording loginTooLong{"Login не должен быть длиннее %1 символов",
                                      "Login %1 таңбадан аспауы керек",
                                      "The login must not be longer than %1 characters"};
    static const Wording loginNotEncodable{
        "Эти символы нельзя сохранить в таблице учащихся этого курса: %1\rВведите login без "
        "них.",
        "Бұл курстың оқушылар кестесінде мына таңбалар сақталмайды: %1\rLogin-ді оларсыз "
        "теріңіз.",
        "The learner table of this course cannot store these characters: %1\rPlease type the "
        "login without them."};
    static const Wording nameNotEncodable{
        "Эти буквы нельзя сохранить в таблице учащихся этого курса: %1\rВведите имя без них.",
        "Бұл курстың оқушылар кестесінде мына әріптер сақталмайды: %1\rЕсіміңізді оларсыз "
        "теріңіз.",
        "The learner table of this course cannot store these letters: %1\rPlease type the name "
        "without them."};
    switch (refusal) {
    case Refusal::EmptyLogin:
        return emptyLogin;
    case Refusal::EmptyName:
        return emptyName;
    case Refusal::NoSuchLearner:
        return noSuchLearner;
    case Refusal::LoginTaken:
        return loginTaken;
    case Refusal::LoginTooLong:
        return loginTooLong;
    case Refusal::LoginNotEncodable:
        return loginNotEncodable;
    case Refusal::NameNotEncodable:
        return nameNotEncodable;
    }
    // Reached only for a value outside the enumerators handled above; it falls back to the
    // empty-login text.
    return emptyLogin;
}

} // namespace

std::string refusalMessage(Language language, const RegistrationOutcome& outcome) {
    // An outcome without a refusal is treated as EmptyLogin, so some text is always returned.
    const Refusal refusal = outcome.refusal.value_or(Refusal::EmptyLogin);
    if (refusal == Refusal::LoginNotEncodable || refusal == Refusal::NameNotEncodable) {
        // The unstorable characters are joined with one blank between them, so {"x", "y"} becomes
        // "x y", which fills the wording's "%1".
        std::string characters;
        for (const auto& character : outcome.unstorable)
            characters += (characters.empty() ? "" : " ") + character;
        return compose(language, refusalWording(refusal), characters);
    }
    // Every other refusal gets outcome.limit as "%1". Only the too-long wording uses it: a limit
    // of 50 reads "...longer than 50 characters". The other wordings have no placeholder, so the
    // number is dropped.
    return compose(language, refusalWording(refusal), std::to_string(outcome.limit));
}

std::string shortenedNameMessage(Language language, std::string_view storedName) {
    static const Wording wording{
        "Имя длиннее, чем вмещает таблица учащихся этого курса, и сохранено так:\r%1",
        "Есім бұл курстың оқушылар кестесіне толық сыймайды, ол былай сақталды:\r%1",
        "The name is longer than the learner table of this course holds and was stored as:\r%1"};
    // The shortened name replaces "%1" on its own line, so the learner sees exactly the text the
    // register keeps.
    return compose(language, wording, storedName);
}

// Its first line is the same as in noTrajectoryRecordMessage. The second line says that a record
// with every lesson to study was made instead.
std::string newTrajectoryRecordMessage(Language language, std::string_view login) {
    static const Wording wording{
        "Для login %1 не найдена траектория обучения.\rСоздана новая: все уроки для изучения.",
        "Login %1 үшін оқыту траекториясы табылмады.\rБарлық сабақтары бар жаңа траектория "
        "жасалды.",
        "No learning trajectory was found for login %1.\rA new one with every lesson to study has "
        "been made."};
    return compose(language, wording, login);
}

std::string noTrajectoryRecordMessage(Language language, std::string_view login) {
    static const Wording wording{
        "Для login %1 не найдена траектория обучения.\rЗарегистрируйтесь снова, чтобы создать "
        "новую.",
        "Login %1 үшін оқыту траекториясы табылмады.\rЖаңасын жасау үшін қайта тіркеліңіз.",
        "No learning trajectory was found for login %1.\rRegister again to make a new one."};
    return compose(language, wording, login);
}

std::string missingUnitColumnMessage(Language language, std::string_view unitName,
                                     std::string_view key) {
    static const Wording wording{
        "Урок «%1» (%2) появился в курсе после создания таблицы траекторий и не может быть "
        "добавлен в траекторию.\rНичего не изменено.",
        "«%1» (%2) сабағы траектория кестесі жасалғаннан кейін курсқа қосылған, оны траекторияға "
        "қосу мүмкін емес.\rЕштеңе өзгертілмеді.",
        "The lesson \"%1\" (%2) came into the course after the trajectory table was made and "
        "cannot be put on the trajectory.\rNothing was changed."};
    // "%1" takes the unit's name and "%2" its key, so the learner sees both the name and the key
    // of the lesson that has no column.
    return compose(language, wording, unitName, key);
}

std::string emptyTrajectoryMessage(Language language) {
    return std::string(
        content::inLanguage(language, {"Траектория пуста", "Траектория бос ", "Empty trajectory"}));
}

std::string dueTestMessage(Language language) {
    return std::string(content::inLanguage(
        language,
        {"Последний тест не был завершён: программа закрылась раньше.\rПройдите его сейчас.",
         "Соңғы тест аяқталмады: бағдарлама одан бұрын жабылды.\rОны қазір тапсырыңыз.",
         "Your last test was not finished: the program closed first.\rTake it now."}));
}

std::string lessonsStudiedText(Language language, int studied, int total) {
    static const Wording wording{"Изучено уроков: %1 из %2", "Оқылған сабақтар: %1, барлығы %2",
                                 "Lessons studied: %1 of %2"};
    // Both numbers become decimal text: 3 studied of 10 reads "Lessons studied: 3 of 10" in
    // English.
    return compose(language, wording, std::to_string(studied), std::to_string(total));
}

std::string serverUnreachableMessage(Language language, std::string_view place,
                                     std::string_view detail) {
    static const Wording wording{
        "Нет связи с сервером учётных записей %1.\rНичего не записано. Попробуйте ещё раз, "
        "когда сервер будет доступен.\r%2",
        "%1 есеп серверімен байланыс жоқ.\rЕштеңе жазылған жоқ. Сервер қолжетімді болғанда "
        "қайталап көріңіз.\r%2",
        "The records server %1 cannot be reached.\rNothing was written. Please try again when the "
        "server is back.\r%2"};
    // "%1" is the server place and "%2" the client library's detail, which ends up on its own last
    // line.
    return compose(language, wording, place, detail);
}

std::string passwordInUriMessage(Language language) {
    // Takes only the language, so the text never repeats the address it refers to. It names just
    // the places a password is read from.
    return std::string(content::inLanguage(
        language,
        {"Адрес сервера учётных записей содержит пароль. Уберите его из адреса: пароль берётся "
         "из ~/.pgpass, PGPASSFILE или файла служб (pg_service.conf).",
         "Есеп серверінің мекенжайында құпиясөз бар. Оны мекенжайдан алып тастаңыз: құпиясөз "
         "~/.pgpass, PGPASSFILE немесе қызметтер файлынан (pg_service.conf) алынады.",
         "The records server address carries a password. Take it out of the address: the "
         "password is read from ~/.pgpass, PGPASSFILE or a service file (pg_service.conf)."}));
}

std::string trainingCompletedMessage(Language language) {
    // Built like the other fixed texts: the Wording is made in place and the picked view is copied
    // into a string.
    return std::string(content::inLanguage(
        language, {"Обучение успешно завершено", "Оқу сәтті аяқталды ", "Successful learning"}));
}

} // namespace learner
