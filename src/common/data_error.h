#pragma once
// DataError: the one exception type of the data layers (dBASE tables, the course
// database, files). Its message names the file and says what is wrong; the screen
// guard shows it to the user and ends the handler in progress.
#include <stdexcept>
#include <string>

class DataError : public std::runtime_error {
public:
    explicit DataError(const std::string& message) : std::runtime_error(message) {}
};
