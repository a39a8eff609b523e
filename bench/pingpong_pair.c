/* Runs an interactor and a solution connected by two pipes, nothing between them, as a judging
 * tool connects them; exits 0 when the interactor accepted (42) and the solution exited 0.
 *   pingpong_pair INTERACTOR INPUT ANSWER FEEDBACK -- SOLUTION [ARGS...] */
#include <stdio.h>
#include <string.h>
#include <sys/wait.h>
#include <unistd.h>

static pid_t Start(char** argv, int in, int out, int closeA, int closeB) {
  pid_t pid = fork();
  if (pid == 0) {
    dup2(in, 0);
    dup2(out, 1);
    close(in);
    close(out);
    close(closeA);
    close(closeB);
    execv(argv[0], argv);
    _exit(127);
  }
  return pid;
}

int main(int argc, char** argv) {
  int split = 1;
  while (split < argc && strcmp(argv[split], "--") != 0) ++split;
  if (split >= argc - 1) return 2;
  argv[split] = NULL;
  int toInteractor[2], toSolution[2];
  if (pipe(toInteractor) != 0 || pipe(toSolution) != 0) return 2;
  pid_t interactor = Start(argv + 1, toInteractor[0], toSolution[1], toInteractor[1], toSolution[0]);
  pid_t solution = Start(argv + split + 1, toSolution[0], toInteractor[1], toSolution[1], toInteractor[0]);
  close(toInteractor[0]);
  close(toInteractor[1]);
  close(toSolution[0]);
  close(toSolution[1]);
  int interactorStatus = 0, solutionStatus = 0;
  waitpid(interactor, &interactorStatus, 0);
  waitpid(solution, &solutionStatus, 0);
  return WIFEXITED(interactorStatus) && WEXITSTATUS(interactorStatus) == 42 &&
                 WIFEXITED(solutionStatus) && WEXITSTATUS(solutionStatus) == 0
             ? 0
             : 1;
}
