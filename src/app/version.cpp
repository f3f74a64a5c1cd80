// Version text of the program, shared by the program and its tools.
extern const char* const coursebookVersion = "0.1.0";
